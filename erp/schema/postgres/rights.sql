-- What the ERP's users may do on the server. The clerks log in with roles of their own, members
-- of ZEMAR_ERP (CREATE ROLE name LOGIN IN ROLE zemar_erp), so that the database's `user` is the
-- clerk whose rights to companies the ERP's tables hold. The per-connection tables are reached
-- only through their views and the session function, which run with their owner's rights.
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = 'zemar_erp') THEN
    CREATE ROLE zemar_erp NOLOGIN;
  END IF;
END $$;
GRANT USAGE ON SCHEMA zemar, zemar_fis, zemar_fin, zemar_rh, zemar_pcp, zemar_ven, zemar_mat TO zemar_erp;
GRANT SELECT, INSERT, UPDATE, DELETE
  ON ALL TABLES IN SCHEMA zemar, zemar_fis, zemar_fin, zemar_rh, zemar_pcp, zemar_ven, zemar_mat TO zemar_erp;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA zemar, zemar_fis, zemar_fin, zemar_rh, zemar_pcp, zemar_ven, zemar_mat
  TO zemar_erp;
