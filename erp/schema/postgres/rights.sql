-- What the ERP's users may do on the server. The clerks log in with roles of their own, members
-- of ZEMAR_ERP (CREATE ROLE name LOGIN IN ROLE zemar_erp), so that the database's `user` is the
-- clerk whose rights to companies the ERP's tables hold.
--
-- A clerk's own login reads what the library and the host read, and no more: ZEMAR_ERP is
-- granted SELECT on the tables and views and EXECUTE on the routines that their statements name,
-- and the right to write the tables that their statements write, all taken from the statements
-- themselves when the program is built (the grants follow this script). Nothing else is granted:
-- the settings (PARAMETRO_BANCO, with the role's password), the users' rights and the books stay
-- the installer's. Writing needs more than the grant: the write of a session table by a user,
-- and every routine that writes, first ask whether the session enabled the ERP's role with its
-- password (zemar.set_role, which alone reads the password, with its owner's rights). The
-- server has no role enabled by a password; this session flag stands in for it, and a user
-- cannot set it: it lives in a table only its owner writes, in the row of the session that only
-- the user's own server process reaches (session.sql).
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = 'zemar_erp') THEN
    CREATE ROLE zemar_erp NOLOGIN;
  END IF;
END $$;
REVOKE ALL ON SCHEMA zemar, zemar_fis, zemar_fin, zemar_rh, zemar_pcp, zemar_ven, zemar_mat, zemar_sessao FROM PUBLIC;
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA zemar, zemar_fis, zemar_fin, zemar_rh, zemar_pcp, zemar_ven, zemar_mat,
  zemar_sessao FROM PUBLIC;
GRANT USAGE ON SCHEMA zemar, zemar_fis, zemar_fin, zemar_rh, zemar_pcp, zemar_ven, zemar_mat, zemar_sessao TO zemar_erp;
-- Called by the views of the session tables, their defaults and triggers, as the user who asks.
GRANT EXECUTE ON FUNCTION zemar_sessao.sessao_atual(), zemar_sessao.papel_habilitado(), zemar_sessao.exige_papel()
  TO zemar_erp;
-- SET ROLE ZEMAR_USER IDENTIFIED BY ... of the library and the host.
GRANT EXECUTE ON FUNCTION zemar.set_role(text, text) TO zemar_erp;

-- Grants one right on an object that a statement names ("SELECT", "ZEMAR_VEN.PEDIDO"): on the
-- table or view of that name, or EXECUTE on the routine, S.PKG.R being the function s.pkg__r.
-- A name that is neither (a column written with its table's schema) gets nothing. A table that
-- users may write gets the check of the role before each write (the views of the session
-- tables have it on the tables behind them).
CREATE FUNCTION pg_temp.zemar_concede(direito text, nome text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  partes text[] := string_to_array(lower(nome), '.');
  funcao regprocedure;
BEGIN
  IF direito NOT IN ('SELECT', 'INSERT', 'UPDATE', 'DELETE') THEN
    RAISE EXCEPTION 'unknown right %', direito;
  END IF;
  IF cardinality(partes) = 2 AND to_regclass(format('%I.%I', partes[1], partes[2])) IS NOT NULL THEN
    EXECUTE format('GRANT %s ON %I.%I TO zemar_erp', direito, partes[1], partes[2]);
    IF direito <> 'SELECT' AND (SELECT relkind FROM pg_catalog.pg_class
                                 WHERE oid = to_regclass(format('%I.%I', partes[1], partes[2]))) = 'r' THEN
      EXECUTE format('CREATE OR REPLACE TRIGGER zemar_escrita BEFORE INSERT OR UPDATE OR DELETE ON %I.%I'
                     ' FOR EACH STATEMENT EXECUTE FUNCTION zemar_sessao.escrita_com_papel()', partes[1], partes[2]);
    END IF;
    RETURN;
  END IF;
  IF direito <> 'SELECT' THEN
    RETURN;
  END IF;
  FOR funcao IN SELECT p.oid::regprocedure FROM pg_catalog.pg_proc p
                  JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
                 WHERE n.nspname = partes[1] AND p.proname = array_to_string(partes[2:], '__') LOOP
    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO zemar_erp', funcao);
  END LOOP;
END $$;
