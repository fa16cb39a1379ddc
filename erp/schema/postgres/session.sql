-- Per-connection state of the ERP on the server. Oracle keeps the session rows, the key lists
-- and the shipping work tables as global temporary tables and the current company in a package
-- variable; here each connection gets a session of its own, the rows live in tables of schema
-- ZEMAR_SESSAO keyed by the session's number, and the ERP's names are views that show, change
-- and delete only the rows of the connection that asks. A number is never given twice, so a new
-- connection never sees the rows of one that ended; those rows go when their session is swept.
--
-- A session belongs to one server process and is found by a random key that only that process
-- was told (setting zemar.sessao): a connection that sets another number, or even another
-- session's key, finds no session of its own process under it and gets a new one. The keys
-- live in a table nobody but its owner reads; the numbers, the processes' ids and the locks
-- that the server shows everybody lead to nothing.

CREATE SCHEMA zemar_sessao;

CREATE TABLE zemar_sessao.sessao (
  id              bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  pid             integer NOT NULL,
  chave           uuid NOT NULL UNIQUE DEFAULT gen_random_uuid(),
  inicio          timestamp with time zone NOT NULL DEFAULT clock_timestamp(),
  -- The ERP's role was enabled with its password on this session (zemar.set_role).
  papel           boolean NOT NULL DEFAULT false
);

-- Runs as its owner: the ERP's users reach the session tables only through the views.
CREATE FUNCTION zemar_sessao.sessao_atual() RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  dita text := current_setting('zemar.sessao', true);
  numero bigint;
  nova uuid;
BEGIN
  IF dita ~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    SELECT s.id INTO numero FROM zemar_sessao.sessao s WHERE s.chave = dita::uuid AND s.pid = pg_backend_pid();
    IF FOUND THEN
      RETURN numero;
    END IF;
  END IF;
  -- Sessions whose process ended go, with their rows (ON DELETE CASCADE); so does an older one
  -- of this process (the process that had its id before, or this one before its key was reset):
  -- a process holds one session at a time.
  DELETE FROM zemar_sessao.sessao s
   WHERE s.pid = pg_backend_pid()
      OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = s.pid);
  INSERT INTO zemar_sessao.sessao (pid) VALUES (pg_backend_pid()) RETURNING id, chave INTO numero, nova;
  PERFORM set_config('zemar.sessao', nova::text, false);
  RETURN numero;
END $$;

-- Whether this connection may write: its session enabled the ERP's role, or its login is the
-- installer's (the owner of these tables). Asked of the login (session_user), which a
-- connection cannot change, so that it holds inside the ERP's routines as well.
CREATE FUNCTION zemar_sessao.papel_habilitado() RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  -- Taken before the query: a session made by it would be after the query's snapshot.
  numero bigint := zemar_sessao.sessao_atual();
BEGIN
  RETURN pg_has_role(session_user, (SELECT nspowner FROM pg_namespace WHERE nspname = 'zemar_sessao'), 'MEMBER')
      OR EXISTS (SELECT 1 FROM zemar_sessao.sessao s WHERE s.id = numero AND s.papel);
END $$;

-- For the ERP's routines that write: ORA-01031 unless the role is enabled.
CREATE FUNCTION zemar_sessao.exige_papel() RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT zemar_sessao.papel_habilitado() THEN
    RAISE EXCEPTION 'ORA-01031: insufficient privileges' USING ERRCODE = '42501';
  END IF;
END $$;

-- Before a write of a session table by a user: his own statements through the views need the
-- role. The owner's work (the sweep of ended sessions, the ERP's routines, which check the role
-- themselves) passes.
CREATE FUNCTION zemar_sessao.escrita_com_papel() RETURNS trigger
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT pg_has_role(current_user, (SELECT nspowner FROM pg_namespace WHERE nspname = 'zemar_sessao'), 'MEMBER') THEN
    PERFORM zemar_sessao.exige_papel();
  END IF;
  RETURN NULL;
END $$;
