-- The ERP's stored routines on the server, with the behaviour and error texts of the ones the
-- embedded database registers in C++ (erp/Pkg*.cpp, erp/CalculaEstoqueEmbarque.cpp). A package
-- routine S.PKG.R is the function s.pkg__r; a procedure returns void. Numbers come in as double
-- precision, to which every numeric type and bound value converts implicitly. Each function
-- fixes its own search path: the library's connections put orafce's schema first. A routine
-- that reads the ERP's tables runs with its owner's rights, as an Oracle package does, so that
-- the clerks need no right to what it reads; one that writes checks first that the session
-- enabled the ERP's role (zemar_sessao.exige_papel).

-- A number as the integer keys take it, null when it has a fraction (no key equals it then):
-- compared as double precision, a key column would be converted row by row and its index left
-- unused. Inlined where it is called.
CREATE FUNCTION zemar.inteiro(p_numero double precision) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_numero = trunc(p_numero) AND abs(p_numero) < 9e15 THEN p_numero::bigint END
$$;

-- PKG_ZEMAR: the session's current company lives in the connection's setting zemar.empresa.
CREATE FUNCTION zemar.pkg_zemar__set_empresa(p_empresa double precision) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF p_empresa IS NULL THEN
    RAISE EXCEPTION 'ORA-20001: Código da empresa não informado.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zemar_fis.empresa WHERE codigo_empresa = p_empresa) THEN
    -- The code as the client writes a number: no trailing zeros, a decimal comma.
    RAISE EXCEPTION 'ORA-20002: Empresa % não cadastrada.', replace(trim_scale(p_empresa::numeric)::text, '.', ',');
  END IF;
  PERFORM set_config('zemar.empresa', round(p_empresa)::integer::text, false);
END $$;

CREATE FUNCTION zemar.pkg_zemar__get_empresa() RETURNS integer
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT nullif(current_setting('zemar.empresa', true), '')::integer
$$;

-- The session's formats: dates typed day first; the choices are recorded as Oracle's ALTER
-- SESSION would, so that a prepared session can be told from one that was not.
CREATE FUNCTION zemar.set_nls_parameters() RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  PERFORM set_config('zemar.nls_language', 'BRAZILIAN PORTUGUESE', false);
  PERFORM set_config('zemar.nls_territory', 'BRAZIL', false);
  PERFORM set_config('zemar.nls_date_format', 'DD/MM/YYYY', false);
  PERFORM set_config('zemar.nls_numeric_characters', ',.', false);
END $$;

-- An administrator sees every company; anyone else only those granted to him; an inactive or
-- unknown user sees none.
CREATE FUNCTION zemar.permissao_empresa(p_empresa double precision) RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT CASE WHEN p_empresa IS NOT NULL AND EXISTS (
           SELECT 1 FROM zemar.usuario u
            WHERE upper(u.usuario) = upper(session_user) AND u.ativo = 1
              AND (u.administrador = 1
                   OR EXISTS (SELECT 1 FROM zemar.usuario_empresa ue
                               WHERE ue.usuario = u.usuario AND ue.codigo_empresa = p_empresa)))
         THEN 1 ELSE 0 END
$$;

-- SET ROLE name IDENTIFIED BY password. The only role is ZEMAR_USER, whose password is the
-- database's setting SENHA_ROLE_ZEMAR_USER; without that setting the role does not exist.
-- Runs as its owner, so that users need no right to read the settings. The role lives as long
-- as the session (zemar_sessao.sessao), which only this process reaches; a wrong password
-- leaves the session's role as it was, as Oracle's SET ROLE does.
CREATE FUNCTION zemar.set_role(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  papel text := upper(btrim(coalesce(p_papel, '')));
  senha text;
  numero bigint;
BEGIN
  IF papel = 'ZEMAR_USER' THEN
    SELECT valor INTO senha FROM zemar.parametro_banco WHERE nome = 'SENHA_ROLE_ZEMAR_USER';
  END IF;
  IF senha IS NULL THEN
    RAISE EXCEPTION 'ORA-01924: role ''%'' not granted or does not exist', papel;
  END IF;
  IF p_senha IS DISTINCT FROM senha THEN
    RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''', papel;
  END IF;
  numero := zemar_sessao.sessao_atual();
  UPDATE zemar_sessao.sessao SET papel = true WHERE id = numero;
END $$;

-- PKG_ERRO.MENSAGEM_ERRO: the user's message for a database error text.
CREATE FUNCTION zemar.pkg_erro__mensagem_erro(p_texto text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  generico constant text :=
    'Ocorreu um erro no banco de dados. Copie as informações técnicas e entre em contato com o suporte.';
  brancos constant text := E' \t\n\r\u000b\f';
  texto text := coalesce(p_texto, '');
  fim integer;
  resto text;
  propria text;
  codigo integer;
  coluna text;
BEGIN
  -- Raised on purpose by the ERP: its text is already the user's message. Oracle stacks
  -- "ORA-06512: at ..." lines after it, which the user must not see.
  fim := regexp_instr(texto, 'ORA-20[0-9]{3}:?', 1, 1, 1);
  IF fim > 0 THEN
    resto := substr(texto, fim);
    IF strpos(resto, 'ORA-') > 0 THEN
      resto := left(resto, strpos(resto, 'ORA-') - 1);
    END IF;
    propria := btrim(resto, brancos);
    RETURN CASE WHEN propria = '' THEN generico ELSE propria END;
  END IF;
  codigo := substring(texto FROM 'ORA-([0-9]{5})')::integer;
  IF codigo IS NULL THEN
    -- Not a database error: the program's own text is meant for the user as it is.
    propria := btrim(texto, brancos);
    RETURN CASE WHEN propria = '' THEN generico ELSE propria END;
  END IF;
  IF codigo IN (1400, 1407) THEN
    -- The column of "cannot insert NULL into ("ZEMAR_VEN"."PEDIDO"."SITUACAO")".
    coluna := substring(texto FROM '"([^"]+)"\s*\)');
    RETURN CASE WHEN coluna IS NULL THEN 'Campo obrigatório não informado.'
                ELSE 'Campo obrigatório não informado: ' || coluna || '.' END;
  END IF;
  RETURN CASE
    WHEN codigo = 1 THEN 'Registro duplicado: já existe um cadastro com estes dados.'
    WHEN codigo IN (942, 904, 4043, 4042, 6550, 6575) THEN
      'Objeto não encontrado no banco de dados. Entre em contato com o suporte.'
    WHEN codigo IN (3113, 3114, 3135, 12541, 12170, 12514, 12543, 12560, 1012, 28) THEN
      'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.'
    ELSE generico END;
END $$;

-- PKG_INCONSISTENCIA_CONTABIL: the pending postings nobody resolved yet, of the session's
-- company or of every company when the session has none. Recording twice replaces.
CREATE FUNCTION zemar_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  empresa integer := zemar.pkg_zemar__get_empresa();
BEGIN
  PERFORM zemar_sessao.exige_papel();
  DELETE FROM zemar_fis.inconsistencia_contabilizacao
   WHERE empresa IS NULL OR codigo_empresa = empresa;
END $$;

CREATE FUNCTION zemar_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  empresa integer := zemar.pkg_zemar__get_empresa();
BEGIN
  PERFORM zemar_sessao.exige_papel();
  PERFORM zemar_fis.pkg_inconsistencia_contabil__zera_inconsistencia();
  INSERT INTO zemar_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT cp.codigo_empresa, cp.data, cp.chave, cp.especie, cp.documento, cp.descricao_erro
    FROM zemar_fis.contabilizacao_pendente cp
   WHERE cp.resolvida = 0
     AND (empresa IS NULL OR cp.codigo_empresa = empresa);
END $$;

-- PKG_ROMANEIO: deleted and cancelled orders do not go on the truck, so their representatives
-- and remarks are left out. A load without any gives null.
CREATE FUNCTION zemar_ven.pkg_romaneio__concatena_agente(p_romaneio double precision) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT string_agg(a.codigo::text || ' - ' || coalesce(a.nome, ''), ', ' ORDER BY a.codigo, a.nome)
    FROM (SELECT DISTINCT rp.codigo_representante AS codigo, coalesce(rp.nome_fantazia, rp.nome) AS nome
            FROM zemar_ven.pedido p, zemar_fin.representante rp
           WHERE p.sequencial_romaneio = zemar.inteiro(p_romaneio)
             AND p.situacao NOT IN ('E', 'C')
             AND rp.codigo_representante = p.codigo_representante) a
$$;

-- The load's own remark first, then each order's in loading order, named by its number.
CREATE FUNCTION zemar_ven.pkg_romaneio__concatena_observacao_todas(p_romaneio double precision) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  brancos constant text := E' \t\n\r\u000b\f';
  partes text[] := '{}';
  carga text;
  pedido record;
BEGIN
  IF p_romaneio IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT btrim(coalesce(observacoes, ''), brancos) INTO carga
    FROM zemar_ven.romaneio WHERE sequencial_romaneio = zemar.inteiro(p_romaneio);
  IF carga <> '' THEN
    partes := partes || carga;
  END IF;
  FOR pedido IN
    SELECT coalesce(p.numero_pedido, p.sequencial_pedido) AS numero, btrim(p.observacao, brancos) AS observacao
      FROM zemar_ven.pedido p
     WHERE p.sequencial_romaneio = zemar.inteiro(p_romaneio)
       AND p.situacao NOT IN ('E', 'C')
       AND btrim(p.observacao, ' ') <> ''
     ORDER BY p.ordem_carregamento NULLS FIRST, p.sequencial_pedido
  LOOP
    partes := partes || ('Pedido ' || pedido.numero || ': ' || pedido.observacao);
  END LOOP;
  RETURN CASE WHEN cardinality(partes) = 0 THEN NULL ELSE array_to_string(partes, E'\n') END;
END $$;

-- PKG_CLIENTE.SIF_BLOQUEADO: the inspection services a client-line preference refuses.
CREATE FUNCTION zemar_fin.pkg_cliente__sif_bloqueado(p_id_linha_cliente double precision) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT string_agg(btrim(codigo_sif, E' \t\n\r\u000b\f'), ',' ORDER BY codigo_sif COLLATE "C")
    FROM zemar_fin.cliente_sif_bloqueado
   WHERE id_linha_cliente = zemar.inteiro(p_id_linha_cliente)
$$;

-- PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA: the boxes assigned to the load: the entry lots read
-- for its items and, for an item of which nothing is read yet, the cold-store boxes that the
-- last shipping-stock computation set aside for it.
CREATE FUNCTION zemar_pcp.pkg_lote_entrada__ppl_caixa_expedida(p_romaneio double precision)
RETURNS TABLE (codigo_produto integer, data_producao timestamp(0), data_validade timestamp(0),
               total_caixas numeric, peso_data_producao numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT x.codigo_produto, x.data_producao, x.data_validade, sum(x.caixas), sum(x.peso)
    FROM (SELECT pr.codigo_produto, lt.data_producao, lt.data_validade, lt.quantidade::numeric AS caixas,
                 lt.peso::numeric AS peso
            FROM zemar_ven.pedido p, zemar_ven.item_pedido i, zemar_ven.item_pedido_lote il,
                 zemar_pcp.lote_entrada lt, zemar_ven.produto pr
           WHERE p.sequencial_romaneio = zemar.inteiro(p_romaneio)
             AND p.situacao NOT IN ('E', 'C')
             AND i.sequencial_pedido = p.sequencial_pedido
             AND il.sequencial_item_pedido = i.sequencial_item_pedido
             AND lt.id_item_pedido_lote = il.id_item_pedido_lote
             AND pr.sequencial_produto = i.sequencial_produto
          UNION ALL
          SELECT pr.codigo_produto, s.data_producao, s.data_validade, a.quantidade_alocada, a.peso_alocado
            FROM zemar_ven.embarque_pedidos_restricao_tmp e, zemar_ven.estoque_alocado_embarque_tmp a,
                 zemar_ven.estoque_produto_pedido_tmp s, zemar_ven.produto pr
           WHERE e.sequencial_romaneio = zemar.inteiro(p_romaneio)
             AND a.id_embarque_pedidos_rest = e.id_embarque_pedidos_rest
             AND s.id_estoque_produto_pedido = a.id_estoque_produto_pedido
             AND pr.sequencial_produto = e.sequencial_produto
             AND NOT EXISTS (SELECT 1 FROM zemar_ven.item_pedido_lote il
                              WHERE il.sequencial_item_pedido = e.sequencial_item_pedido)) x
   GROUP BY x.codigo_produto, x.data_producao, x.data_validade
   ORDER BY x.codigo_produto NULLS FIRST, x.data_producao NULLS FIRST, x.data_validade NULLS FIRST
$$;

-- CALCULA_ESTOQUE_EMBARQUE: company, first and last load date, then an order and a product that
-- narrow the run (0 for all). Fills the shipping work tables of the session for the company:
-- the order lines of the period with the client's restrictions, the cold-store stock of their
-- products, and the stock allocated to them first in, first out. The work tables keep the
-- result until the company's next run; a failure changes nothing (one statement).
CREATE FUNCTION zemar_ven.calcula_estoque_embarque(p_empresa double precision, p_data_inicial timestamp,
                                                   p_data_final timestamp, p_pedido double precision DEFAULT 0,
                                                   p_produto double precision DEFAULT 0) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  pedido double precision := coalesce(p_pedido, 0);
  produto double precision := coalesce(p_produto, 0);
  demanda record;
  grupo record;
  falta numeric;
  alocada numeric;
  recusados text[];
  restrita boolean;
BEGIN
  PERFORM zemar_sessao.exige_papel();
  IF p_empresa IS NULL THEN
    RAISE EXCEPTION 'ORA-20003: Empresa não informada para o cálculo do estoque de embarque.';
  END IF;
  IF p_data_inicial IS NULL OR p_data_final IS NULL THEN
    RAISE EXCEPTION 'ORA-20004: Período não informado para o cálculo do estoque de embarque.';
  END IF;

  DELETE FROM zemar_ven.estoque_alocado_embarque_tmp
   WHERE id_embarque_pedidos_rest IN (SELECT id_embarque_pedidos_rest FROM zemar_ven.embarque_pedidos_restricao_tmp
                                       WHERE codigo_empresa = p_empresa)
      OR id_estoque_produto_pedido IN (SELECT id_estoque_produto_pedido FROM zemar_ven.estoque_produto_pedido_tmp
                                        WHERE codigo_empresa = p_empresa);
  DELETE FROM zemar_ven.embarque_pedidos_restricao_tmp WHERE codigo_empresa = p_empresa;
  DELETE FROM zemar_ven.estoque_produto_pedido_tmp WHERE codigo_empresa = p_empresa;

  -- Weight items are ordered in kilograms but stock leaves in whole boxes: as many boxes as it
  -- takes to reach the weight. A product without a net weight cannot be counted in boxes.
  INSERT INTO zemar_ven.embarque_pedidos_restricao_tmp
         (codigo_empresa, sequencial_romaneio, data_romaneio, sequencial_pedido, sequencial_item_pedido,
          sequencial_produto, codigo_cliente, id_linha_cliente, limite_data_producao, sif_bloqueado,
          quantidade_pedida)
  SELECT r.codigo_empresa, r.sequencial_romaneio, date_trunc('day', r.data), p.sequencial_pedido,
         i.sequencial_item_pedido, i.sequencial_produto, p.codigo_cliente, lc.id_linha_cliente,
         lc.limite_data_producao, zemar_fin.pkg_cliente__sif_bloqueado(lc.id_linha_cliente),
         CASE WHEN i.tipo_unidade_medida = 'P'
              THEN CASE WHEN pr.peso_liquido = 0 THEN 0 ELSE ceil(i.quantidade / pr.peso_liquido) END
              ELSE i.quantidade END
    FROM zemar_ven.romaneio r
    JOIN zemar_ven.pedido p ON p.sequencial_romaneio = r.sequencial_romaneio
    JOIN zemar_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
    JOIN zemar_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
    LEFT JOIN zemar_ven.linha_cliente lc ON lc.codigo_cliente = p.codigo_cliente
                                        AND lc.sequencial_linha = pr.sequencial_linha
   WHERE r.codigo_empresa = p_empresa
     AND date_trunc('day', r.data) BETWEEN p_data_inicial AND p_data_final
     AND p.situacao NOT IN ('E', 'C')
     AND i.expedido = 0
     AND (pedido = 0 OR p.sequencial_pedido = pedido)
     AND (produto = 0 OR i.sequencial_produto = produto);

  -- Boxes still in the cold store: not read for any item and without an exit date.
  INSERT INTO zemar_ven.estoque_produto_pedido_tmp
         (codigo_empresa, sequencial_produto, data_producao, data_validade, codigo_sif,
          quantidade_estoque, peso_estoque, quantidade_saldo)
  SELECT lt.codigo_empresa, lt.sequencial_produto, lt.data_producao, lt.data_validade, lt.codigo_sif,
         sum(lt.quantidade), sum(lt.peso), sum(lt.quantidade)
    FROM zemar_pcp.lote_entrada lt
   WHERE lt.codigo_empresa = p_empresa
     AND lt.id_item_pedido_lote IS NULL
     AND lt.data_movimentacao_saida IS NULL
     AND lt.sequencial_produto IN (SELECT e.sequencial_produto FROM zemar_ven.embarque_pedidos_restricao_tmp e
                                    WHERE e.codigo_empresa = p_empresa)
   GROUP BY lt.codigo_empresa, lt.sequencial_produto, lt.data_producao, lt.data_validade, lt.codigo_sif;

  -- Orders of earlier loads are served first, and within a load in order of entry.
  FOR demanda IN
    SELECT d.id_embarque_pedidos_rest AS id, d.sequencial_produto AS produto, d.quantidade_pedida AS quantidade,
           CASE WHEN coalesce(d.limite_data_producao, 0) = 0 THEN NULL
                ELSE d.data_romaneio - make_interval(days => d.limite_data_producao::integer) END AS producao_minima,
           d.sif_bloqueado
      FROM zemar_ven.embarque_pedidos_restricao_tmp d
     WHERE d.codigo_empresa = p_empresa
     ORDER BY d.data_romaneio NULLS FIRST, d.sequencial_romaneio NULLS FIRST, d.sequencial_pedido,
              d.sequencial_item_pedido NULLS FIRST
  LOOP
    recusados := ARRAY(SELECT btrim(s, E' \t\n\r\u000b\f')
                         FROM unnest(string_to_array(demanda.sif_bloqueado, ',')) s WHERE s <> '');
    restrita := demanda.producao_minima IS NOT NULL OR cardinality(recusados) > 0;
    falta := demanda.quantidade;
    -- Oldest first: by production date, or by validity for lines whose first-in-first-out
    -- mode is the validity date.
    FOR grupo IN
      SELECT e.id_estoque_produto_pedido AS id, e.quantidade_saldo AS saldo,
             CASE WHEN e.quantidade_estoque > 0 THEN e.peso_estoque / e.quantidade_estoque ELSE 0 END AS peso_unidade
        FROM zemar_ven.estoque_produto_pedido_tmp e
        LEFT JOIN zemar_ven.produto pr ON pr.sequencial_produto = e.sequencial_produto
        LEFT JOIN zemar_ven.linha l ON l.sequencial_linha = pr.sequencial_linha
       WHERE e.codigo_empresa = p_empresa
         AND e.sequencial_produto = demanda.produto
         AND e.quantidade_saldo > 0
         AND (demanda.producao_minima IS NULL OR coalesce(e.data_producao >= demanda.producao_minima, false))
         AND NOT (coalesce(btrim(e.codigo_sif, E' \t\n\r\u000b\f'), '') = ANY (recusados))
       ORDER BY CASE WHEN l.habilita_peps = 2 THEN coalesce(e.data_validade, e.data_producao)
                     ELSE e.data_producao END NULLS FIRST,
                e.data_producao NULLS FIRST, e.id_estoque_produto_pedido
    LOOP
      EXIT WHEN falta <= 0;
      alocada := least(falta, grupo.saldo);
      falta := falta - alocada;
      UPDATE zemar_ven.estoque_produto_pedido_tmp SET quantidade_saldo = quantidade_saldo - alocada
       WHERE id_estoque_produto_pedido = grupo.id;
      INSERT INTO zemar_ven.estoque_alocado_embarque_tmp
             (id_embarque_pedidos_rest, id_estoque_produto_pedido, quantidade_alocada, peso_alocado, restricao)
      VALUES (demanda.id, grupo.id, alocada, round(alocada * grupo.peso_unidade, 3), CASE WHEN restrita THEN 1 ELSE 0 END);
    END LOOP;
  END LOOP;
END $$;
