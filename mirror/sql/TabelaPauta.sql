SELECT /*PRG#7780*/ C.tabela_pauta  
  FROM zemar.config_zemar C
