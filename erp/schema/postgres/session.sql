-- Per-connection state of the ERP on the server. Oracle keeps the session rows, the key lists
-- and the shipping work tables as global temporary tables and the current company in a package
-- variable; here each connection gets a session number of its own, the rows live in tables of
-- schema ZEMAR_SESSAO keyed by that number, and the ERP's names are views that show, change and
-- delete only the rows of the connection that asks. A number is never given twice, so a new
-- connection never sees the rows of one that ended; those rows go when their session's
-- registration is swept.

CREATE SCHEMA zemar_sessao;

CREATE TABLE zemar_sessao.sessao (
  id              bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  pid             integer NOT NULL,
  inicio          timestamp with time zone NOT NULL DEFAULT clock_timestamp()
);

-- Each connection holds a session-level advisory lock on its number for as long as it lives:
-- the server drops it when the connection ends, so a lock that can be taken marks a session
-- that ended. (Needs no right to read other users' server activity.)
-- Runs as its owner: the ERP's users reach the session tables only through the views.
CREATE FUNCTION zemar_sessao.sessao_atual() RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  numero bigint := nullif(current_setting('zemar.sessao', true), '')::bigint;
BEGIN
  IF numero IS NOT NULL THEN
    RETURN numero;
  END IF;
  INSERT INTO zemar_sessao.sessao (pid) VALUES (pg_backend_pid()) RETURNING id INTO numero;
  PERFORM pg_advisory_lock(20260, numero::integer);
  PERFORM set_config('zemar.sessao', numero::text, false);
  -- Rows of ended sessions go with their registration (ON DELETE CASCADE).
  DELETE FROM zemar_sessao.sessao s
   WHERE s.id <> numero
     AND pg_try_advisory_lock(20260, s.id::integer)
     AND pg_advisory_unlock(20260, s.id::integer);
  RETURN numero;
END $$;
