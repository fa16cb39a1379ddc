#include "erp/demo/DemoCatalog.h"

namespace erp::demo {

const std::vector<DemoLine>& demoLines()
{
    static const std::vector<DemoLine> lines = {
        {QStringLiteral("BOVINOS RESFRIADOS"), 0, 1, false},
        {QStringLiteral("BOVINOS CONGELADOS"), 1, 2, true},
        {QStringLiteral("MIUDOS BOVINOS"), 2, 0, true},
        {QStringLiteral("SUINOS"), 0, 1, false},
        {QStringLiteral("INDUSTRIALIZADOS"), 3, 2, false},
        {QStringLiteral("SUBPRODUTOS"), 0, 0, false},
    };
    return lines;
}

const std::vector<DemoCut>& demoCuts()
{
    static const std::vector<DemoCut> cuts = {
        {QStringLiteral("PICANHA BOVINA"), 0, 18.0, 16, true, QStringLiteral("02013000")},
        {QStringLiteral("ALCATRA COMPLETA BOVINA"), 0, 25.0, 4, true, QStringLiteral("02013000")},
        {QStringLiteral("CONTRA FILE BOVINO"), 0, 24.0, 6, true, QStringLiteral("02013000")},
        {QStringLiteral("FILE MIGNON BOVINO"), 0, 20.0, 10, true, QStringLiteral("02013000")},
        {QStringLiteral("COXAO MOLE BOVINO"), 0, 27.0, 3, true, QStringLiteral("02013000")},
        {QStringLiteral("COXAO DURO BOVINO"), 0, 26.0, 3, true, QStringLiteral("02013000")},
        {QStringLiteral("PATINHO BOVINO"), 0, 25.0, 5, true, QStringLiteral("02013000")},
        {QStringLiteral("MAMINHA BOVINA"), 0, 20.0, 14, true, QStringLiteral("02013000")},
        {QStringLiteral("FRALDINHA BOVINA"), 0, 20.0, 18, true, QStringLiteral("02013000")},
        {QStringLiteral("CUPIM BOVINO"), 0, 22.0, 8, true, QStringLiteral("02013000")},
        {QStringLiteral("COSTELA BOVINA JANELA"), 0, 28.0, 4, true, QStringLiteral("02012090")},
        {QStringLiteral("ACEM BOVINO"), 0, 28.0, 4, true, QStringLiteral("02013000")},
        {QStringLiteral("PALETA BOVINA"), 0, 27.0, 3, true, QStringLiteral("02013000")},
        {QStringLiteral("MUSCULO TRASEIRO BOVINO"), 0, 25.0, 6, true, QStringLiteral("02013000")},
        {QStringLiteral("LAGARTO BOVINO"), 0, 24.0, 8, true, QStringLiteral("02013000")},
        {QStringLiteral("CARNE MOIDA BOVINA 1KG"), 1, 12.0, 12, false, QStringLiteral("02023000")},
        {QStringLiteral("HAMBURGUER BOVINO 56G"), 1, 10.08, 180, false, QStringLiteral("16025000")},
        {QStringLiteral("PEITO BOVINO"), 1, 25.0, 4, true, QStringLiteral("02023000")},
        {QStringLiteral("DIANTEIRO BOVINO SEM OSSO"), 1, 28.0, 4, true, QStringLiteral("02023000")},
        {QStringLiteral("FIGADO BOVINO"), 2, 20.0, 4, true, QStringLiteral("02062200")},
        {QStringLiteral("CORACAO BOVINO"), 2, 18.0, 10, true, QStringLiteral("02062900")},
        {QStringLiteral("LINGUA BOVINA"), 2, 18.0, 12, true, QStringLiteral("02062100")},
        {QStringLiteral("RABADA BOVINA"), 2, 15.0, 10, true, QStringLiteral("02062900")},
        {QStringLiteral("BUCHO BOVINO"), 2, 20.0, 6, true, QStringLiteral("05040013")},
        {QStringLiteral("MOCOTO BOVINO"), 2, 20.0, 16, true, QStringLiteral("02062900")},
        {QStringLiteral("PERNIL SUINO"), 3, 24.0, 3, true, QStringLiteral("02031200")},
        {QStringLiteral("LOMBO SUINO"), 3, 20.0, 6, true, QStringLiteral("02031900")},
        {QStringLiteral("COSTELA SUINA"), 3, 20.0, 8, true, QStringLiteral("02031900")},
        {QStringLiteral("PANCETA SUINA"), 3, 18.0, 6, true, QStringLiteral("02031900")},
        {QStringLiteral("BISTECA SUINA 1KG"), 3, 12.0, 12, false, QStringLiteral("02031900")},
        {QStringLiteral("LINGUICA TOSCANA 5KG"), 4, 10.0, 2, false, QStringLiteral("16010000")},
        {QStringLiteral("LINGUICA CALABRESA DEFUMADA 2,5KG"), 4, 10.0, 4, false, QStringLiteral("16010000")},
        {QStringLiteral("SALSICHA HOT DOG 3KG"), 4, 12.0, 4, false, QStringLiteral("16010000")},
        {QStringLiteral("CHARQUE BOVINO 500G"), 4, 10.0, 20, false, QStringLiteral("02102000")},
        {QStringLiteral("SEBO BOVINO"), 5, 25.0, 1, true, QStringLiteral("15021011")},
        {QStringLiteral("OSSO BOVINO SERRADO"), 5, 30.0, 1, true, QStringLiteral("05069000")},
    };
    return cuts;
}

const std::vector<DemoCity>& demoCities()
{
    static const std::vector<DemoCity> cities = {
        {QStringLiteral("SAO PAULO"), QStringLiteral("SP"), 3550308},
        {QStringLiteral("CAMPINAS"), QStringLiteral("SP"), 3509502},
        {QStringLiteral("RIBEIRAO PRETO"), QStringLiteral("SP"), 3543402},
        {QStringLiteral("PRESIDENTE PRUDENTE"), QStringLiteral("SP"), 3541406},
        {QStringLiteral("ARACATUBA"), QStringLiteral("SP"), 3502804},
        {QStringLiteral("RIO DE JANEIRO"), QStringLiteral("RJ"), 3304557},
        {QStringLiteral("NITEROI"), QStringLiteral("RJ"), 3303302},
        {QStringLiteral("BELO HORIZONTE"), QStringLiteral("MG"), 3106200},
        {QStringLiteral("UBERLANDIA"), QStringLiteral("MG"), 3170206},
        {QStringLiteral("CURITIBA"), QStringLiteral("PR"), 4106902},
        {QStringLiteral("LONDRINA"), QStringLiteral("PR"), 4113700},
        {QStringLiteral("MARINGA"), QStringLiteral("PR"), 4115200},
        {QStringLiteral("CAMPO GRANDE"), QStringLiteral("MS"), 5002704},
        {QStringLiteral("DOURADOS"), QStringLiteral("MS"), 5003702},
        {QStringLiteral("CUIABA"), QStringLiteral("MT"), 5103403},
        {QStringLiteral("RONDONOPOLIS"), QStringLiteral("MT"), 5107602},
        {QStringLiteral("GOIANIA"), QStringLiteral("GO"), 5208707},
        {QStringLiteral("ANAPOLIS"), QStringLiteral("GO"), 5201108},
        {QStringLiteral("BRASILIA"), QStringLiteral("DF"), 5300108},
        {QStringLiteral("SALVADOR"), QStringLiteral("BA"), 2927408},
        {QStringLiteral("RECIFE"), QStringLiteral("PE"), 2611606},
        {QStringLiteral("FORTALEZA"), QStringLiteral("CE"), 2304400},
        {QStringLiteral("PORTO ALEGRE"), QStringLiteral("RS"), 4314902},
        {QStringLiteral("FLORIANOPOLIS"), QStringLiteral("SC"), 4205407},
        {QStringLiteral("VITORIA"), QStringLiteral("ES"), 3205309},
        {QStringLiteral("MANAUS"), QStringLiteral("AM"), 1302603},
        {QStringLiteral("BELEM"), QStringLiteral("PA"), 1501402},
        {QStringLiteral("PORTO VELHO"), QStringLiteral("RO"), 1100205},
    };
    return cities;
}

const std::vector<QString>& demoFirstNames()
{
    static const std::vector<QString> names = {
        QStringLiteral("JOAO"), QStringLiteral("MARIA"), QStringLiteral("JOSE"), QStringLiteral("ANA"),
        QStringLiteral("ANTONIO"), QStringLiteral("FRANCISCA"), QStringLiteral("CARLOS"), QStringLiteral("ADRIANA"),
        QStringLiteral("PAULO"), QStringLiteral("JULIANA"), QStringLiteral("PEDRO"), QStringLiteral("MARCIA"),
        QStringLiteral("LUCAS"), QStringLiteral("FERNANDA"), QStringLiteral("MARCOS"), QStringLiteral("PATRICIA"),
        QStringLiteral("RAFAEL"), QStringLiteral("ALINE"), QStringLiteral("DANIEL"), QStringLiteral("SANDRA"),
        QStringLiteral("EDSON"), QStringLiteral("CLAUDIA"), QStringLiteral("VALDIR"), QStringLiteral("ROSANGELA"),
    };
    return names;
}

const std::vector<QString>& demoSurnames()
{
    static const std::vector<QString> names = {
        QStringLiteral("SILVA"), QStringLiteral("SANTOS"), QStringLiteral("OLIVEIRA"), QStringLiteral("SOUZA"),
        QStringLiteral("RODRIGUES"), QStringLiteral("FERREIRA"), QStringLiteral("ALVES"), QStringLiteral("PEREIRA"),
        QStringLiteral("LIMA"), QStringLiteral("GOMES"), QStringLiteral("COSTA"), QStringLiteral("RIBEIRO"),
        QStringLiteral("MARTINS"), QStringLiteral("CARVALHO"), QStringLiteral("ALMEIDA"), QStringLiteral("LOPES"),
        QStringLiteral("SOARES"), QStringLiteral("FERNANDES"), QStringLiteral("VIEIRA"), QStringLiteral("BARBOSA"),
        QStringLiteral("ROCHA"), QStringLiteral("DIAS"), QStringLiteral("MOREIRA"), QStringLiteral("CARDOSO"),
    };
    return names;
}

const std::vector<QString>& demoTradeKinds()
{
    static const std::vector<QString> kinds = {
        QStringLiteral("SUPERMERCADO"), QStringLiteral("ACOUGUE"), QStringLiteral("CASA DE CARNES"),
        QStringLiteral("CHURRASCARIA"), QStringLiteral("MERCEARIA"), QStringLiteral("ATACADO"),
        QStringLiteral("RESTAURANTE"), QStringLiteral("FRIGORIFICO DISTRIBUIDOR"), QStringLiteral("EMPORIO"),
    };
    return kinds;
}

const std::vector<QString>& demoStreets()
{
    static const std::vector<QString> streets = {
        QStringLiteral("RUA DAS PALMEIRAS"), QStringLiteral("AV. BRASIL"), QStringLiteral("RUA SETE DE SETEMBRO"),
        QStringLiteral("AV. DOS BANDEIRANTES"), QStringLiteral("RUA TIRADENTES"), QStringLiteral("RUA DOM PEDRO II"),
        QStringLiteral("AV. INDUSTRIAL"), QStringLiteral("RODOVIA BR-163 KM"), QStringLiteral("RUA DO COMERCIO"),
        QStringLiteral("AV. GETULIO VARGAS"), QStringLiteral("RUA QUINZE DE NOVEMBRO"),
    };
    return streets;
}

const std::vector<QString>& demoPackings()
{
    static const std::vector<QString> packings = {
        QStringLiteral("CAIXA PAPELAO"), QStringLiteral("VACUO"), QStringLiteral("SACO PLASTICO"),
        QStringLiteral("BANDEJA"),
    };
    return packings;
}

}  // namespace erp::demo
