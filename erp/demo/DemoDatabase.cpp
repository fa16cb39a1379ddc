#include "erp/demo/DemoDatabase.h"

#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpSchema.h"
#include "erp/demo/DemoCatalog.h"
#include "erp/demo/DemoLogo.h"
#include "erp/demo/DemoRandom.h"
#include "erp/demo/TableWriter.h"
#include "erp/demo/TaxIds.h"
#include "erp/demo/WholeFile.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace erp {

namespace {

using demo::DemoRandom;
using demo::TableWriter;

// Companies of the demo; the last one is the plant abroad whose country the configuration
// names, so that its manifests print the slaughter-lot summary.
struct Company {
    int code;
    QString name;
    QString tradeName;
    int city;  // index into demoCities(); -1 abroad
    QString sif;
    bool logo;
};

struct Product {
    qint64 id;
    int code;
    int cut;   // index into demoCuts()
    int line;  // index into demoLines()
    double netKg;
    bool byWeight;
    double price;
    int packing;  // ID_EMBALAGEM
};

struct Client {
    int code;
    int city;
    int region;
    int representative;
    bool foreign;
};

struct Item {
    qint64 id;
    int product;
    double quantity;   // kilograms for weight items, boxes otherwise
    double boxes;
    double kilograms;
    bool shipped;
};

struct Order {
    qint64 id;
    int company;
    int client;
    double date;
    bool cancelled;
    std::vector<Item> items;
};

constexpr int kHistoryDays = 42;  // six weeks up to the anchor
constexpr int kFutureDays = 3;    // loads already planned after it
constexpr int kCountryWithSlaughterSummary = 5860;
// Below the generated clients' codes (from 10000) and above any generated preference id.
constexpr int kDemandingClient = 9001;
constexpr qint64 kDemandingPreference = 900001;

class Generator {
public:
    Generator(sqlite3* db, const DemoOptions& options)
        : db_(db), options_(options), anchor_(rtl::fromQDate(options.anchor)) {}

    void run()
    {
        companies();
        configuration();
        users();
        catalogue();
        people();
        stockAndLots();
        loadsAndOrders();
        invoices();
        accountingProblems();
        manifestCases();
    }

private:
    DemoRandom random(const QString& topic) const { return DemoRandom(options_.seed, topic); }
    int scaled(int perUnit) const { return perUnit * options_.scale; }
    std::unique_ptr<TableWriter> writer(const QString& table, const QStringList& columns)
    {
        return std::make_unique<TableWriter>(db_, table, columns);
    }
    static QString text(const char* value) { return QString::fromUtf8(value); }

    void companies()
    {
        companies_ = {
            {1, text("FRIGORIFICO VALE DO ARAGUAIA LTDA"), text("FRIGOARAGUAIA"), 16, text("1234"), true},
            {2, text("CARNES SERRA AZUL S.A."), text("SERRA AZUL"), 12, text("2187"), false},
            {3, text("FRIGORIFICO RIO APA S.A."), text("RIO APA"), -1, text("4410"), true},
        };
        DemoRandom rnd = random(text("companies"));
        auto rows = writer(text("ZEMAR_FIS.EMPRESA"),
                           {text("CODIGO_EMPRESA"), text("RAZAO_SOCIAL"), text("NOME_FANTASIA"), text("CNPJ"),
                            text("INSCRICAO_ESTADUAL"), text("ENDERECO"), text("NUMERO"), text("BAIRRO"), text("CEP"),
                            text("CIDADE"), text("UF"), text("CODIGO_PAIS"), text("TELEFONE"), text("CODIGO_SIF"),
                            text("RAMO_ATIVIDADE"), text("LOGOTIPO")});
        for (const Company& company : companies_) {
            const bool abroad = company.city < 0;
            const demo::DemoCity* city = abroad ? nullptr : &demo::demoCities()[size_t(company.city)];
            rows->insert({qint64(company.code), company.name, company.tradeName,
                          abroad ? demo::DemoValue() : demo::DemoValue(demo::makeCnpj(rnd)),
                          abroad ? text("ISENTO") : QString::number(rnd.between(100000000, 999999999)),
                          abroad ? text("RUTA 5 KM 12") : text("RODOVIA BR-163 KM %1").arg(rnd.between(10, 900)),
                          text("S/N"), text("ZONA INDUSTRIAL"),
                          abroad ? demo::DemoValue() : demo::DemoValue(QString::number(rnd.between(10000000, 99999999))),
                          abroad ? text("PEDRO JUAN CABALLERO") : city->name, abroad ? QString() : city->state,
                          qint64(abroad ? kCountryWithSlaughterSummary : 1058),
                          text("(%1) 3%2").arg(rnd.between(11, 99)).arg(rnd.between(1000000, 9999999)), company.sif,
                          text("FRIGORIFICO"), company.logo ? demo::DemoValue(demo::drawLogo(rnd)) : demo::DemoValue()});
        }
    }

    void configuration()
    {
        auto config = writer(text("ZEMAR.CONFIG_ZEMAR"),
                             {text("ID"), text("CALCULO_FATURAMENTO"), text("CODIGO_PAIS_EMPRESA"),
                              text("TABELA_PAUTA"), text("NOME_SISTEMA"), text("VERSAO_BANCO"),
                              text("DIAS_VALIDADE_PEDIDO"), text("SERIE_NOTA_PADRAO")});
        config->insert({qint64(1), text("METODO_C"), qint64(kCountryWithSlaughterSummary), qint64(kPautaTable),
                        text("ZEMAR ERP"), text("2026.1"), qint64(30), text("1")});
        auto setting = writer(text("ZEMAR.PARAMETRO_BANCO"), {text("NOME"), text("VALOR"), text("DESCRICAO")});
        setting->insert({text("SENHA_ROLE_ZEMAR_USER"), options_.rolePassword,
                         text("Senha da role ZEMAR_USER")});
    }

    void users()
    {
        const QString demoUser = demoUserName();
        auto users = writer(text("ZEMAR.USUARIO"), {text("USUARIO"), text("NOME"), text("ADMINISTRADOR"),
                                                    text("CODIGO_EMPRESA_PADRAO"), text("DATA_CADASTRO")});
        users->insert({demoUser, text("USUARIO DE DEMONSTRACAO"), qint64(0), qint64(1), anchor_ - 400});
        users->insert({salesUser(), text("VENDEDOR REGIONAL"), qint64(0), qint64(1), anchor_ - 200});
        auto userCompanies = writer(text("ZEMAR.USUARIO_EMPRESA"), {text("USUARIO"), text("CODIGO_EMPRESA")});
        for (const Company& company : companies_)
            userCompanies->insert({demoUser, qint64(company.code)});
        userCompanies->insert({salesUser(), qint64(1)});

        auto forms = writer(text("ZEMAR.FORMULARIO"), {text("FORMULARIO"), text("DESCRICAO"), text("MODULO")});
        auto rights = writer(text("ZEMAR.PERMISSAO_USUARIO"),
                             {text("USUARIO"), text("FORMULARIO"), text("ACAO"), text("PERMITIDO")});
        const std::vector<std::pair<QString, QString>> windows = {
            {text("F_Rel_Expedicao"), text("Romaneio para Carregamento")},
            {text("F_Espelho_Nota_Saida"), text("Espelho das Notas de Saida")},
            {text("F_ProcessarContabilizacaoInconsistencia"), text("Inconsistencias da Contabilizacao")},
        };
        for (const auto& [form, title] : windows) {
            forms->insert({form, title, text("VENDAS")});
            for (const char* action : {"open", "print"})
                rights->insert({demoUser, form, text(action), qint64(1)});
        }
        // The regional seller may open the manifest but not print it: a revoked right to show.
        rights->insert({salesUser(), windows[0].first, text("open"), qint64(1)});
        rights->insert({salesUser(), windows[0].first, text("print"), qint64(0)});
    }

    void catalogue()
    {
        DemoRandom rnd = random(text("catalogue"));
        auto lines = writer(text("ZEMAR_VEN.LINHA"), {text("SEQUENCIAL_LINHA"), text("CODIGO_LINHA"),
                                                      text("DESCRICAO"), text("LOCAL_EMBARQUE"), text("HABILITA_PEPS")});
        for (size_t i = 0; i < demo::demoLines().size(); ++i) {
            const demo::DemoLine& line = demo::demoLines()[i];
            // A line without a loading place at all (null) as well as the single dock (0).
            const demo::DemoValue place = i == 5 ? demo::DemoValue() : demo::DemoValue(qint64(line.loadingPlace));
            lines->insert({qint64(i + 1), qint64(10 * (i + 1)), line.name, place, qint64(line.pepsMode)});
        }
        auto packings = writer(text("ZEMAR_VEN.EMBALAGEM"),
                               {text("ID_EMBALAGEM"), text("TIPO"), text("DESCRICAO"), text("PESO_EMBALAGEM")});
        for (size_t i = 0; i < demo::demoPackings().size(); ++i)
            packings->insert({qint64(i + 1), demo::demoPackings()[i], demo::demoPackings()[i], 0.35 + 0.1 * double(i)});
        auto conservation = writer(text("ZEMAR_VEN.TIPO_CONSERVACAO"),
                                   {text("ID_TIPO_CONSERVACAO"), text("DESCRICAO"), text("TEMPERATURA_MAXIMA")});
        conservation->insert({qint64(1), text("RESFRIADO"), 7.0});
        conservation->insert({qint64(2), text("CONGELADO"), -12.0});
        auto groups = writer(text("ZEMAR_VEN.GRUPO_OBSERVACAO"),
                             {text("ID_GRUPO_OBSERVACAO"), text("DESCRICAO"), text("OBSERVACAO"), text("TIPO")});
        groups->insert({qint64(1), text("CARNES IN NATURA"),
                        text("PRODUTO DE ORIGEM ANIMAL INSPECIONADO.\r\nMANTER SOB REFRIGERACAO."), text("N")});
        groups->insert({qint64(2), text("VENDA MARCHANT"),
                        text("VENDA PARA MARCHANT CONFORME REGIME ESPECIAL.\r\nICMS DIFERIDO."), text("M")});
        groups->insert({qint64(3), text("DISTRIBUICAO"), text("MERCADORIA PARA DISTRIBUICAO."), text("D")});

        auto classifications = writer(text("ZEMAR_FIS.CLASSIFICACAO_FISCAL"),
                                      {text("ID_CLASSIFICACAO_FISCAL"), text("CODIGO_CLASSIFICACAO"),
                                       text("CODIGO_NCM"), text("DESCRICAO"), text("ALIQUOTA_IPI")});
        for (const demo::DemoCut& cut : demo::demoCuts()) {
            if (std::find(ncms_.begin(), ncms_.end(), cut.ncm) != ncms_.end())
                continue;
            ncms_.push_back(cut.ncm);
            classifications->insert({qint64(ncms_.size()), QString(QChar(u'A' + int(ncms_.size()) - 1)),
                                     cut.ncm.left(4) + QLatin1Char('.') + cut.ncm.mid(4, 2) + QLatin1Char('.') + cut.ncm.mid(6),
                                     text("CARNES E PRODUTOS CARNEOS ") + cut.ncm.left(4), 0.0});
        }
        auto products = writer(text("ZEMAR_VEN.PRODUTO"),
                               {text("SEQUENCIAL_PRODUTO"), text("CODIGO_PRODUTO"), text("DESCRICAO_PRODUTO"),
                                text("DESCRICAO_REDUZIDA"), text("SEQUENCIAL_LINHA"), text("PESO_LIQUIDO"),
                                text("PESO_BRUTO"), text("PECAS_POR_CAIXA"), text("ID_EMBALAGEM"),
                                text("ESPECIE_VOLUME"), text("ID_TIPO_CONSERVACAO"), text("CODIGO_UNIDADE_MEDIDA"),
                                text("CODIGO_SITUACAO_TRIBUTARIA"), text("DIAS_VALIDADE"),
                                text("ID_GRUPO_OBSERVACAO"), text("ID_CLASSIFICACAO_FISCAL"), text("CODIGO_BARRAS")});
        auto addProduct = [&](int cutIndex, int lineIndex) {
            const demo::DemoCut& cut = demo::demoCuts()[size_t(cutIndex)];
            const demo::DemoLine& line = demo::demoLines()[size_t(lineIndex)];
            const bool feminine = cut.name.section(QLatin1Char(' '), 0, 0).endsWith(QLatin1Char('A'));
            const QString state = line.frozen ? (feminine ? text("CONGELADA") : text("CONGELADO"))
                                              : (feminine ? text("RESFRIADA") : text("RESFRIADO"));
            const bool processed = cut.line == 4;
            const QString name = processed ? cut.name : cut.name + QLatin1Char(' ') + state;
            // Vacuum packs for noble cuts, plain boxes for the rest, bags and trays for the
            // processed goods: the manifest groups by these.
            const int packing = processed ? 3 + (cutIndex % 2) : (cut.pieces >= 8 ? 2 : 1);
            Product product{qint64(products_.size() + 1), 1000 + int(products_.size()) * 3 + 1, cutIndex, lineIndex,
                            cut.boxKg, cut.soldByWeight, rnd.real(9.0, 89.0, 2), packing};
            const QString species = cut.pieces == 1 ? text("PC") : text("CX");
            products->insert({product.id, qint64(product.code), name, name.left(30), qint64(lineIndex + 1),
                              product.netKg, product.netKg + 0.6, qint64(cut.pieces), qint64(packing), species,
                              qint64(line.frozen ? 2 : 1), cut.soldByWeight ? text("KG") : text("CX"),
                              text("000"), qint64(line.frozen ? 365 : 60), qint64(1 + cutIndex % 3),
                              qint64(classificationOf(cut.ncm)),
                              text("789%1").arg(product.code, 10, 10, QLatin1Char('0'))});
            products_.push_back(product);
        };
        for (size_t i = 0; i < demo::demoCuts().size(); ++i) {
            const demo::DemoCut& cut = demo::demoCuts()[i];
            addProduct(int(i), cut.line);
            if (cut.line == 0 && i % 2 == 0)
                addProduct(int(i), 1);  // the frozen variant of a chilled cut
        }
        // One product registered without its net weight: the manifest warns about such items.
        unweighedProduct_ = qint64(products_.size() + 1);
        products->insert({unweighedProduct_, qint64(9999), text("RETALHO BOVINO SEM PESO CADASTRADO"),
                          text("RETALHO BOVINO"), qint64(6), 0.0, 0.0, qint64(1), qint64(1), text("CX"), qint64(1),
                          text("KG"), text("000"), qint64(30), demo::DemoValue(), qint64(1), demo::DemoValue()});

        auto tables = writer(text("ZEMAR_VEN.TABELA_PRECO"), {text("SEQUENCIAL_TABELA_PRECO"), text("DESCRICAO"),
                                                              text("CODIGO_EMPRESA"), text("DATA_VIGENCIA"),
                                                              text("PAUTA_FISCAL")});
        tables->insert({qint64(1), text("TABELA GERAL"), demo::DemoValue(), anchor_ - 90, qint64(0)});
        tables->insert({qint64(kPautaTable), text("PAUTA FISCAL ICMS"), demo::DemoValue(), anchor_ - 180, qint64(1)});
        auto prices = writer(text("ZEMAR_VEN.ITEM_PRECO"),
                             {text("SEQUENCIAL_TABELA_PRECO"), text("SEQUENCIAL_PRODUTO"), text("PRECO")});
        for (const Product& product : products_) {
            prices->insert({qint64(1), product.id, product.price});
            // The fiscal price sits near the sales price, so invoices fall on both sides of it.
            prices->insert({qint64(kPautaTable), product.id, rnd.real(product.price * 0.85, product.price * 1.15, 2)});
        }
    }

    void people()
    {
        DemoRandom rnd = random(text("people"));
        const auto& cities = demo::demoCities();
        auto personName = [&] {
            return rnd.pick(demo::demoFirstNames()) + QLatin1Char(' ') + rnd.pick(demo::demoSurnames())
                 + QLatin1Char(' ') + rnd.pick(demo::demoSurnames());
        };

        auto regions = writer(text("ZEMAR_FIN.REGIAO_VENDA"),
                              {text("SEQUENCIAL_REGIAO_VENDA"), text("DESCRICAO"), text("CODIGO_EMPRESA"), text("UF")});
        const std::vector<QString> regionStates = {text("SP"), text("RJ"), text("MG"), text("PR"),
                                                   text("MS"), text("MT"), text("GO"), text("BA")};
        for (size_t i = 0; i < regionStates.size(); ++i)
            regions->insert({qint64(i + 1), text("REGIAO ") + regionStates[i], qint64(1 + i % 2), regionStates[i]});
        regionCount_ = int(regionStates.size());
        auto regionUsers = writer(text("ZEMAR_FIN.REGIAO_USUARIO"), {text("SEQUENCIAL_REGIAO_VENDA"), text("USUARIO")});
        regionUsers->insert({qint64(1), salesUser()});
        regionUsers->insert({qint64(5), salesUser()});

        auto employees = writer(text("ZEMAR_RH.FUNCIONARIO"),
                                {text("CODIGO_FUNCIONARIO"), text("NOME"), text("USERNAME"), text("VISUALIZAR_REGIOES"),
                                 text("CODIGO_EMPRESA"), text("CARGO"), text("MOTORISTA"), text("NUMERO_CNH"),
                                 text("CPF"), text("DATA_ADMISSAO")});
        employees->insert({qint64(1), personName(), demoUserName(), qint64(1), qint64(1), text("ANALISTA DE EXPEDICAO"),
                           qint64(0), demo::DemoValue(), demo::makeCpf(rnd), anchor_ - 1500});
        employees->insert({qint64(2), personName(), salesUser(), qint64(0), qint64(1), text("VENDEDOR"),
                           qint64(0), demo::DemoValue(), demo::makeCpf(rnd), anchor_ - 700});
        drivers_ = 4 + options_.scale;
        for (int i = 0; i < drivers_; ++i)
            employees->insert({qint64(10 + i), personName(), demo::DemoValue(), qint64(0), qint64(1 + i % 2),
                               text("MOTORISTA"), qint64(1), QString::number(rnd.between(10000000, 99999999)),
                               demo::makeCpf(rnd), anchor_ - rnd.between(100, 4000)});

        auto teams = writer(text("ZEMAR_VEN.EQUIPE_VENDA"), {text("ID_EQUIPE_VENDA"), text("DESCRICAO"), text("CODIGO_EMPRESA")});
        auto teamUsers = writer(text("ZEMAR_VEN.EQUIPE_VENDA_USUARIO"), {text("ID_EQUIPE_VENDA"), text("USERNAME")});
        for (const Company& company : companies_) {
            teams->insert({qint64(company.code), text("EQUIPE ") + company.tradeName, qint64(company.code)});
            teamUsers->insert({qint64(company.code), demoUserName()});
        }
        teamUsers->insert({qint64(1), salesUser()});

        auto representatives = writer(text("ZEMAR_FIN.REPRESENTANTE"),
                                      {text("CODIGO_REPRESENTANTE"), text("NOME"), text("NOME_FANTAZIA"),
                                       text("TIPO_PESSOA"), text("CGC"), text("CIDADE"), text("UF"), text("TELEFONE"),
                                       text("PERCENTUAL_COMISSAO")});
        representativeCount_ = 6 + 2 * options_.scale;
        for (int i = 0; i < representativeCount_; ++i) {
            const demo::DemoCity& city = rnd.pick(cities);
            const bool company = rnd.chance(0.4);
            const QString name = personName();
            representatives->insert({qint64(100 + i), company ? name + text(" REPRESENTACOES LTDA") : name,
                                     company ? name.section(QLatin1Char(' '), 0, 1) + text(" REPRES.")
                                             : name.section(QLatin1Char(' '), 0, 1),
                                     company ? text("J") : text("F"), company ? demo::makeCnpj(rnd) : demo::makeCpf(rnd),
                                     city.name, city.state, text("(%1) 9%2").arg(rnd.between(11, 99)).arg(rnd.between(10000000, 99999999)),
                                     rnd.real(1.0, 4.0, 1)});
        }

        auto carriers = writer(text("ZEMAR_FIN.TRANSPORTADORA"),
                               {text("CODIGO_TRANSPORTADORA"), text("RAZAO_SOCIAL"), text("NOME_FANTASIA"), text("CGC"),
                                text("INSCRICAO_ESTADUAL"), text("ENDERECO"), text("CIDADE"), text("UF")});
        carrierCount_ = 5;
        for (int i = 0; i < carrierCount_; ++i) {
            const demo::DemoCity& city = rnd.pick(cities);
            const QString surname = rnd.pick(demo::demoSurnames());
            carriers->insert({qint64(i + 1), text("TRANSPORTES ") + surname + text(" LTDA"), text("TRANSP. ") + surname,
                              demo::makeCnpj(rnd), QString::number(rnd.between(100000000, 999999999)),
                              rnd.pick(demo::demoStreets()) + text(", ") + QString::number(rnd.between(10, 3000)),
                              city.name, city.state});
        }

        auto clients = writer(text("ZEMAR_FIN.CLIENTE"),
                              {text("CODIGO_CLIENTE"), text("RAZAO_SOCIAL"), text("NOME_FANTAZIA"), text("TIPO_PESSOA"),
                               text("CGC"), text("INSCRICAO_ESTADUAL"), text("ENDERECO"), text("NUMERO"), text("BAIRRO"),
                               text("CEP"), text("CIDADE"), text("UF"), text("CODIGO_PAIS"), text("TELEFONE"),
                               text("CODIGO_REPRESENTANTE"), text("SEQUENCIAL_REGIAO_VENDA"), text("MARCHANT"),
                               text("DISTRIBUIDOR"), text("CATEGORIA_SEROSA"), text("LIMITE_CREDITO"),
                               text("DATA_CADASTRO")});
        auto preferences = writer(text("ZEMAR_VEN.LINHA_CLIENTE"),
                                  {text("ID_LINHA_CLIENTE"), text("CODIGO_CLIENTE"), text("SEQUENCIAL_LINHA"),
                                   text("LIMITE_DATA_PRODUCAO"), text("OBSERVACAO")});
        auto refusedSif = writer(text("ZEMAR_FIN.CLIENTE_SIF_BLOQUEADO"),
                                 {text("ID_CLIENTE_SIF_BLOQUEADO"), text("ID_LINHA_CLIENTE"), text("CODIGO_SIF")});
        const int clientCount = scaled(60);
        qint64 preferenceId = 0;
        qint64 refusalId = 0;
        for (int i = 0; i < clientCount; ++i) {
            // A few importers abroad buy by container; the rest are Brazilian businesses and
            // some individuals (farmers' markets, butchers trading as persons).
            const bool foreign = i % 25 == 24;
            const bool person = !foreign && rnd.chance(0.15);
            const int cityIndex = rnd.between(0, int(cities.size()) - 1);
            const demo::DemoCity& city = cities[size_t(cityIndex)];
            const QString surname = rnd.pick(demo::demoSurnames());
            const QString kind = rnd.pick(demo::demoTradeKinds());
            const QString legal = foreign ? text("MEAT IMPORT ") + surname + text(" CO.")
                                : person  ? rnd.pick(demo::demoFirstNames()) + QLatin1Char(' ') + surname
                                          : kind + QLatin1Char(' ') + surname + (rnd.chance(0.5) ? text(" LTDA") : text(" EIRELI"));
            const QString trade = foreign ? text("IMPORT ") + surname : kind + QLatin1Char(' ') + surname;
            const int region = rnd.between(1, regionCount_);
            const int representative = 100 + rnd.between(0, representativeCount_ - 1);
            const int code = 10000 + i * 7;
            clients->insert({qint64(code), legal, trade, foreign ? text("E") : person ? text("F") : text("J"),
                             foreign ? demo::DemoValue() : demo::DemoValue(person ? demo::makeCpf(rnd) : demo::makeCnpj(rnd)),
                             person || foreign ? text("ISENTO") : QString::number(rnd.between(100000000, 999999999)),
                             rnd.pick(demo::demoStreets()), QString::number(rnd.between(1, 4000)), text("CENTRO"),
                             QString::number(rnd.between(10000000, 99999999)), city.name, city.state,
                             qint64(foreign ? 1600 : 1058),
                             text("(%1) 3%2").arg(rnd.between(11, 99)).arg(rnd.between(1000000, 9999999)),
                             qint64(representative), qint64(region), qint64(rnd.chance(0.1) ? 1 : 0),
                             qint64(rnd.chance(0.1) ? 1 : 0), qint64(rnd.chance(0.2) ? 1 : 0),
                             double(rnd.between(5, 200) * 1000), anchor_ - rnd.between(30, 3000)});
            clients_.push_back({code, cityIndex, region, representative, foreign});
            Client& client = clients_.back();
            // Demanding buyers limit the age of the goods and refuse some inspection services.
            if (rnd.chance(0.3)) {
                for (size_t line = 0; line < demo::demoLines().size(); ++line) {
                    if (!rnd.chance(0.5))
                        continue;
                    ++preferenceId;
                    preferences->insert({preferenceId, qint64(client.code), qint64(line + 1),
                                         qint64(rnd.pick(std::vector<int>{0, 5, 10, 15, 30})),
                                         rnd.chance(0.3) ? demo::DemoValue(text("ENTREGAR PELA MANHA")) : demo::DemoValue()});
                    if (rnd.chance(0.3))
                        refusedSif->insert({++refusalId, preferenceId, rnd.pick(sifs())});
                    if (rnd.chance(0.15))
                        refusedSif->insert({++refusalId, preferenceId, text("9999")});
                }
            }
        }
    }

    // Inspection services of the goods in stock: the companies' own plants and one partner's.
    std::vector<QString> sifs() const
    {
        std::vector<QString> list;
        for (const Company& company : companies_)
            list.push_back(company.sif);
        list.push_back(text("3305"));
        return list;
    }

    // Slaughter lots every working day and boxes of every product in stock, some of them from
    // before the history window, so that first-in-first-out has old stock to send first.
    void stockAndLots()
    {
        DemoRandom rnd = random(text("stock"));
        auto slaughter = writer(text("ZEMAR_PCP.LOTE_ABATE"),
                                {text("ID_LOTE_ABATE"), text("CODIGO_EMPRESA"), text("NUMERO_LOTE"), text("DATA_ABATE"),
                                 text("ORIGEM"), text("QUANTIDADE_CABECAS"), text("PESO_VIVO"), text("CODIGO_SIF")});
        qint64 lotId = 0;
        for (const Company& company : companies_) {
            for (int day = -kHistoryDays - 20; day <= 0; ++day) {
                const double date = anchor_ + day;
                if (toQDateDayOfWeek(date) == 7)
                    continue;
                for (int n = 0; n < rnd.between(1, 2); ++n) {
                    ++lotId;
                    const int heads = rnd.between(80, 450);
                    slaughter->insert({lotId, qint64(company.code), qint64(company.code * 100000 + lotId), date,
                                       text("FAZENDA ") + rnd.pick(demo::demoSurnames()), qint64(heads),
                                       rnd.real(heads * 480.0, heads * 560.0, 1), company.sif});
                    slaughterLots_.push_back({lotId, company.code, date});
                }
            }
        }
        entries_ = writer(text("ZEMAR_PCP.LOTE_ENTRADA"),
                          {text("ID_LOTE_ENTRADA"), text("CODIGO_EMPRESA"), text("SEQUENCIAL_PRODUTO"),
                           text("ID_LOTE_ABATE"), text("CODIGO_BARRAS"), text("QUANTIDADE"), text("PESO"),
                           text("CODIGO_SIF"), text("DATA_PRODUCAO"), text("DATA_VALIDADE"), text("DATA_ENTRADA"),
                           text("DATA_MOVIMENTACAO_SAIDA"), text("ID_ITEM_PEDIDO_LOTE"), text("SITUACAO")});
        for (const Company& company : companies_)
            for (const Product& product : products_)
                for (int n = 0; n < 2 + options_.scale; ++n) {
                    const double produced = anchor_ - rnd.between(1, kHistoryDays + 20);
                    const int boxes = rnd.between(5, 60);
                    addEntry(rnd, company.code, product, produced, boxes, boxes * product.netKg, 0, 0.0);
                }
    }

    void addEntry(DemoRandom& rnd, int company, const Product& product, double produced, int boxes, double kg,
                  qint64 itemLot, double shippedOn)
    {
        ++entryId_;
        const Company& owner = companyByCode(company);
        const bool partner = rnd.chance(0.1);
        entries_->insert({entryId_, qint64(company), product.id, slaughterLotOf(company, produced),
                          text("%1%2").arg(product.code, 6, 10, QLatin1Char('0')).arg(entryId_, 12, 10, QLatin1Char('0')),
                          qint64(boxes), std::round(kg * 1000.0) / 1000.0, partner ? text("3305") : owner.sif, produced,
                          produced + (demo::demoLines()[size_t(product.line)].frozen ? 365 : 60),
                          produced + 1, itemLot ? demo::DemoValue(shippedOn) : demo::DemoValue(),
                          itemLot ? demo::DemoValue(itemLot) : demo::DemoValue(), itemLot ? text("S") : text("E")});
    }

    demo::DemoValue slaughterLotOf(int company, double produced) const
    {
        // Goods are cut a day or two after slaughter: the latest lot of the company before.
        for (auto it = slaughterLots_.rbegin(); it != slaughterLots_.rend(); ++it)
            if (it->company == company && it->date < produced)
                return it->id;
        return {};
    }

    const Company& companyByCode(int code) const
    {
        return *std::find_if(companies_.begin(), companies_.end(), [&](const Company& c) { return c.code == code; });
    }

    static int toQDateDayOfWeek(double date) { return rtl::toQDate(date).dayOfWeek(); }

    void loadsAndOrders()
    {
        DemoRandom rnd = random(text("loads"));
        auto loads = writer(text("ZEMAR_VEN.ROMANEIO"),
                            {text("SEQUENCIAL_ROMANEIO"), text("CODIGO_EMPRESA"), text("DATA"), text("DATA_SAIDA"),
                             text("NUMERO_LACRE"), text("OBSERVACOES"), text("SEQUENCIAL_REGIAO_VENDA"),
                             text("PLACA_VEICULO"), text("UF_PLACA"), text("CODIGO_MOTORISTA"),
                             text("CODIGO_TRANSPORTADORA"), text("SITUACAO"), text("USUARIO")});
        auto orders = writer(text("ZEMAR_VEN.PEDIDO"),
                             {text("SEQUENCIAL_PEDIDO"), text("CODIGO_EMPRESA"), text("NUMERO_PEDIDO"),
                              text("DATA_PEDIDO"), text("DATA_ENTREGA"), text("CODIGO_CLIENTE"),
                              text("CODIGO_REPRESENTANTE"), text("SEQUENCIAL_ROMANEIO"), text("SITUACAO"),
                              text("ORDEM_CARREGAMENTO"), text("OBSERVACAO"), text("ID_EQUIPE_VENDA"),
                              text("SEQUENCIAL_TABELA_PRECO"), text("TIPO_FRETE"), text("CONDICAO_PAGAMENTO"),
                              text("VALOR_TOTAL"), text("USUARIO")});
        auto items = writer(text("ZEMAR_VEN.ITEM_PEDIDO"),
                            {text("SEQUENCIAL_ITEM_PEDIDO"), text("SEQUENCIAL_PEDIDO"), text("SEQUENCIAL_PRODUTO"),
                             text("QUANTIDADE"), text("QUANTIDADE_EXPEDIDO"), text("QUANTIDADE_PESO"),
                             text("TIPO_UNIDADE_MEDIDA"), text("MODO_EMBARQUE"), text("EXPEDIDO"), text("ROTULO"),
                             text("ID_CAMPANHA_FIFO"), text("PRECO_UNITARIO"), text("VALOR_TOTAL")});
        auto itemLots = writer(text("ZEMAR_VEN.ITEM_PEDIDO_LOTE"),
                               {text("ID_ITEM_PEDIDO_LOTE"), text("SEQUENCIAL_ITEM_PEDIDO"), text("QUANTIDADE"),
                                text("PESO"), text("DATA_LEITURA"), text("USUARIO")});
        auto salesOrders = writer(text("ZEMAR_VEN.ORDEM_VENDA"), {text("ID_ORDEM_VENDA"), text("CODIGO_EMPRESA"),
                                                                  text("CODIGO_CLIENTE"), text("DATA_ORDEM"),
                                                                  text("PORTO_DESTINO")});
        auto invoices = writer(text("ZEMAR_VEN.INVOICE"), {text("ID_INVOICE"), text("NUMERO_INVOICE"),
                                                           text("ID_ORDEM_VENDA"), text("CODIGO_EMPRESA"),
                                                           text("DATA_INVOICE")});
        auto containers = writer(text("ZEMAR_VEN.CONTAINER"), {text("ID_CONTAINER"), text("SEQUENCIAL_PEDIDO"),
                                                               text("NUMERO_CONTAINER"), text("ID_INVOICE"),
                                                               text("NUMERO_LACRE_CONTAINER")});
        campaigns(rnd);

        const std::vector<QString> remarks = {
            text("CARREGAR PELA PORTA LATERAL"), text("CAMINHAO COM TERMOGRAFO"),
            text("ENTREGA AGENDADA\r\nLIGAR ANTES DE CHEGAR"), text("CONFERIR TEMPERATURA NA SAIDA"), QString()};
        const std::vector<QString> orderRemarks = {
            text("ENTREGAR ATE AS 10H"), text("NAO ACEITA PRODUTO COM MAIS DE 10 DIAS\r\nRECEBIMENTO PELA DOCA 2"),
            text("PAGAMENTO NA ENTREGA"), QString(), QString(), QString()};
        const std::vector<QString> plateStates = {text("MT"), text("MS"), text("SP"), text("GO"), text("PR")};

        const int loadCount = scaled(70);
        qint64 orderId = 0;
        qint64 itemId = 0;
        qint64 itemLotId = 0;
        qint64 exportId = 0;
        nextLoad_ = 5000 + loadCount;
        for (int n = 0; n < loadCount; ++n) {
            const qint64 loadId = 5000 + n;
            const Company& company = companies_[size_t(n % int(companies_.size()))];
            // Spread evenly over the window, the newest last, so the anchor day always has loads.
            const int day = -kHistoryDays + int(qint64(n) * (kHistoryDays + kFutureDays + 1) / loadCount);
            const double date = anchor_ + day + rnd.between(6, 18) / 24.0;
            const bool past = day < -1;
            // Loads of the last days are still being loaded: none, some or all items shipped.
            const int shipping = past ? 2 : rnd.between(0, 2);  // 0 none, 1 some, 2 all
            const bool sealed = past && rnd.chance(0.9);
            const bool export_ = n % 17 == 16;
            const int region = rnd.between(1, regionCount_);
            const int orderCount = rnd.between(3, 10);
            const QString plateState = rnd.pick(plateStates);
            const demo::DemoValue plate = text("%1%2%3%4")
                                              .arg(QChar(u'A' + rnd.between(0, 25))).arg(QChar(u'A' + rnd.between(0, 25)))
                                              .arg(QChar(u'A' + rnd.between(0, 25))).arg(rnd.between(1000, 9999));
            loads->insert({loadId, qint64(company.code), date, past ? demo::DemoValue(date + 0.2) : demo::DemoValue(),
                           sealed ? demo::DemoValue(QString::number(rnd.between(100000, 999999))) : demo::DemoValue(),
                           rnd.pick(remarks), qint64(region), plate, plateState,
                           qint64(10 + rnd.between(0, drivers_ - 1)), qint64(rnd.between(1, carrierCount_)),
                           sealed ? text("F") : text("A"), demoUserName()});
            int exportClient = -1;
            if (export_) {
                for (size_t c = 0; c < clients_.size() && exportClient < 0; ++c)
                    if (clients_[(size_t(n) + c) % clients_.size()].foreign)
                        exportClient = int((size_t(n) + c) % clients_.size());
            }
            for (int o = 0; o < orderCount; ++o) {
                ++orderId;
                const int clientIndex = exportClient >= 0 ? exportClient : rnd.between(0, int(clients_.size()) - 1);
                const Client& client = clients_[size_t(clientIndex)];
                const int roll = rnd.between(1, 100);
                const QString situation = roll <= 3 ? text("C") : roll <= 4 ? text("E") : past ? text("F") : text("A");
                const int itemCount = rnd.between(2, 12);
                const bool labelled = rnd.chance(0.03);
                double total = 0;
                const qint64 firstItem = itemId + 1;
                for (int i = 0; i < itemCount; ++i) {
                    ++itemId;
                    const Product& product = products_[size_t(rnd.between(0, int(products_.size()) - 1))];
                    const bool byWeight = product.byWeight && rnd.chance(0.8);
                    const int boxes = rnd.between(1, 40);
                    const double kg = std::round(boxes * product.netKg * rnd.real(0.97, 1.03, 3) * 1000.0) / 1000.0;
                    const double quantity = byWeight ? double(boxes) * product.netKg : double(boxes);
                    const bool shipped = shipping == 2 || (shipping == 1 && rnd.chance(0.5));
                    const bool scanner = rnd.chance(0.9);
                    const double price = rnd.real(product.price * 0.9, product.price * 1.1, 2);
                    const double value = std::round((byWeight ? kg : boxes * product.netKg) * price * 100.0) / 100.0;
                    total += value;
                    const demo::DemoValue campaign = campaignOf(company.code, product.id, rnd);
                    items->insert({itemId, orderId, product.id, quantity,
                                   shipped ? demo::DemoValue(double(boxes)) : demo::DemoValue(),
                                   shipped ? demo::DemoValue(kg) : demo::DemoValue(), byWeight ? text("P") : text("U"),
                                   scanner ? text("L") : text("B"), qint64(shipped ? 1 : 0),
                                   labelled && i == 0 ? demo::DemoValue(text("ROT-%1").arg(itemId)) : demo::DemoValue(),
                                   campaign, price, value});
                    if (shipped && scanner) {
                        // A reading per pallet of up to 20 boxes, each pointing at the boxes
                        // of stock it took.
                        int left = boxes;
                        while (left > 0) {
                            const int read = std::min(left, 20);
                            const double readKg = std::round(kg * read / boxes * 1000.0) / 1000.0;
                            ++itemLotId;
                            itemLots->insert({itemLotId, itemId, qint64(read), readKg, date + 0.05, demoUserName()});
                            addEntry(rnd, company.code, product, std::floor(date) - rnd.between(2, 15), read, readKg,
                                     itemLotId, std::floor(date));
                            left -= read;
                        }
                    }
                    orderItems_.push_back({itemId, orderId, int(product.id - 1), byWeight, quantity, boxes, kg, price,
                                           value, shipped});
                }
                orders->insert({orderId, qint64(company.code), qint64(200000 + orderId), std::floor(date) - rnd.between(1, 6),
                                std::floor(date) + 1, qint64(client.code),
                                qint64(client.representative), loadId, situation, qint64(o + 1), rnd.pick(orderRemarks),
                                qint64(company.code), qint64(1), qint64(rnd.between(0, 1)),
                                rnd.pick(std::vector<QString>{text("28 DIAS"), text("A VISTA"), text("14/28/42 DIAS")}),
                                std::round(total * 100.0) / 100.0, demoUserName()});
                ordersMade_.push_back({orderId, loadId, company.code, client.code, std::floor(date), firstItem, itemId,
                                       past && situation == text("F"), std::get<QString>(plate), plateState});
                if (exportClient >= 0) {
                    ++exportId;
                    salesOrders->insert({exportId, qint64(company.code), qint64(client.code), std::floor(date) - 20,
                                         rnd.pick(std::vector<QString>{text("PORTO DE SANTOS"), text("PORTO DE PARANAGUA"),
                                                                       text("PORTO DE ITAJAI")})});
                    // The last export loads wait for their commercial invoice.
                    const bool invoiced = past;
                    if (invoiced)
                        invoices->insert({exportId, text("EXP-%1/%2").arg(exportId, 4, 10, QLatin1Char('0'))
                                                        .arg(rtl::toQDate(date).year()),
                                          exportId, qint64(company.code), std::floor(date) - 2});
                    containers->insert({exportId, orderId,
                                        text("MSKU%1").arg(rnd.between(1000000, 9999999)),
                                        invoiced ? demo::DemoValue(exportId) : demo::DemoValue(),
                                        text("C%1").arg(rnd.between(100000, 999999))});
                }
            }
        }
        lastOrder_ = orderId;
        lastItem_ = itemId;
    }

    void campaigns(DemoRandom& rnd)
    {
        auto campaignRows = writer(text("ZEMAR_VEN.CAMPANHA_FIFO"), {text("ID_CAMPANHA_FIFO"), text("DESCRICAO"),
                                                                     text("CODIGO_EMPRESA"), text("DATA_INICIO"),
                                                                     text("DATA_FIM"), text("ATIVA")});
        auto campaignItems = writer(text("ZEMAR_VEN.CAMPANHA_FIFO_ITEM"),
                                    {text("ID_CAMPANHA_FIFO_ITEM"), text("ID_CAMPANHA_FIFO"), text("SEQUENCIAL_PRODUTO"),
                                     text("DATA_PRODUCAO_INICIAL"), text("DATA_PRODUCAO_FINAL")});
        qint64 campaignId = 0;
        qint64 entryId = 0;
        for (const Company& company : companies_) {
            for (int c = 0; c < 2; ++c) {
                ++campaignId;
                campaignRows->insert({campaignId, text("CAMPANHA GIRO DE ESTOQUE %1").arg(campaignId),
                                      qint64(company.code), anchor_ - kHistoryDays + 14 * c,
                                      anchor_ + kFutureDays + 14 * c, qint64(1)});
                for (const Product& product : products_) {
                    if (!rnd.chance(0.25))
                        continue;
                    const double start = anchor_ - rnd.between(20, 60);
                    campaignItems->insert({++entryId, campaignId, product.id, start, start + rnd.between(3, 10)});
                    campaignProducts_.push_back({campaignId, company.code, product.id});
                }
            }
        }
    }

    // Every order of a finished load becomes an invoice of the company that sold it, except at
    // the plant abroad, which does not issue Brazilian invoices.
    void invoices()
    {
        DemoRandom rnd = random(text("invoices"));
        auto natures = writer(text("ZEMAR_FIS.NATUREZA_OPERACAO"),
                              {text("CODIGO_NATUREZA_OPERACAO"), text("DESCRICAO_NATUREZA_OPERACAO"), text("TIPO"),
                               text("DESTACA_ICMS"), text("CALCULA_ICMS_SOBRE_FRETE"), text("OBSERVACAO_FISCAL")});
        natures->insert({qint64(5101), text("VENDA DE PRODUCAO DO ESTABELECIMENTO"), text("S"), qint64(1), qint64(1),
                         demo::DemoValue()});
        natures->insert({qint64(6101), text("VENDA DE PRODUCAO DO ESTABELECIMENTO P/ OUTRA UF"), text("S"), qint64(1),
                         qint64(0), demo::DemoValue()});
        natures->insert({qint64(7101), text("VENDA DE PRODUCAO DO ESTABELECIMENTO P/ EXTERIOR"), text("S"), qint64(0),
                         qint64(0), text("NAO INCIDENCIA DO ICMS - EXPORTACAO")});
        auto parameters = writer(text("ZEMAR_VEN.PARAMETRO_VENDA"),
                                 {text("CODIGO_EMPRESA"), text("UTILIZA_SELO_FISCAL"), text("IMPRIME_IPI_NOTA"),
                                  text("IMPRIME_FRETE_NOTA"), text("PERCENTUAL_BASE"), text("SEQUENCIAL_TABELA_PRECO"),
                                  text("SERIE_NOTA")});
        auto freights = writer(text("ZEMAR_VEN.TABELA_FRETE"),
                               {text("ID_TABELA_FRETE"), text("CODIGO_EMPRESA"), text("TIPO_FRETE"), text("UF_ORIGEM"),
                                text("UF_DESTINO"), text("VALOR_POR_KG"), text("PERCENTUAL_FRETE"), text("VALOR_MINIMO"),
                                text("ALIQUOTA_ICMS"), text("DATA_VIGENCIA")});
        qint64 freightId = 0;
        std::vector<QString> states;
        for (const demo::DemoCity& city : demo::demoCities())
            if (std::find(states.begin(), states.end(), city.state) == states.end())
                states.push_back(city.state);
        for (const Company& company : companies_) {
            parameters->insert({qint64(company.code), qint64(company.code == 2 ? 1 : 0), qint64(0), qint64(1),
                                company.code == 1 ? 100.0 : 70.0, qint64(kPautaTable), text("1")});
            if (company.city < 0)
                continue;
            const QString origin = demo::demoCities()[size_t(company.city)].state;
            for (const QString& destination : states)
                for (qint64 mode : {0, 1})
                    freights->insert({++freightId, qint64(company.code), mode, origin, destination,
                                      rnd.real(0.08, 0.45, 4), rnd.real(0.5, 3.0, 2), 150.0,
                                      destination == origin ? 17.0 : 12.0, anchor_ - 120});
        }

        auto headers = writer(text("ZEMAR_MAT.NOTA_SAIDA"),
                              {text("SEQUENCIAL_NOTA_SAIDA"), text("CODIGO_EMPRESA"), text("NOTA_SAIDA"), text("SERIE"),
                               text("DATA_EMISSAO"), text("DATA_SAIDA"), text("CODIGO_CLIENTE"),
                               text("CODIGO_NATUREZA_OPERACAO"), text("SEQUENCIAL_PEDIDO"), text("SEQUENCIAL_ROMANEIO"),
                               text("CODIGO_REPRESENTANTE"), text("ORIGEM"), text("SITUACAO"), text("UF_DESTINO"),
                               text("BASE_ICMS"), text("IMPOSTO_ICMS"), text("TOTAL_PRODUTOS"), text("VALOR_FRETE"),
                               text("VALOR_TOTAL"), text("DESCONTO_PROMOCIONAL"), text("DESCONTO_CONCEDIDO"),
                               text("CODIGO_TRANSPORTADORA"), text("TIPO_FRETE"), text("PLACA_VEICULO"), text("UF_PLACA"),
                               text("QUANTIDADE_VOLUMES"), text("ESPECIE_VOLUMES"), text("MARCA"), text("PESO_BRUTO"),
                               text("PESO_LIQUIDO"), text("OBSERVACOES_CORPO"), text("OBSERVACOES"), text("CHAVE_ACESSO"),
                               text("USUARIO"), text("DATA_CADASTRO")});
        auto lines = writer(text("ZEMAR_VEN.ITEM_SAIDA_PRODUTO"),
                            {text("SEQUENCIAL_ITEM_SAIDA"), text("SEQUENCIAL_NOTA_SAIDA"), text("NUMERO_ITEM"), text("TIPO"),
                             text("SEQUENCIAL_PRODUTO"), text("SEQUENCIAL_ITEM_PEDIDO"), text("DESCRICAO"),
                             text("OBSERVACAO_CORPO"), text("CODIGO_NATUREZA_OPERACAO"), text("CODIGO_SITUACAO_TRIBUTARIA"),
                             text("CODIGO_UNIDADE_MEDIDA"), text("CODIGO_UNIDADE_MEDIDA_FATURAM"), text("QUANTIDADE"),
                             text("PESO_LIQUIDO"), text("PESO_BRUTO"), text("VALOR_UNITARIO"), text("TOTAL_ITEM"),
                             text("ALIQUOTA_ICMS"), text("BASE_ICMS"), text("VALOR_ICMS"), text("DESCONTO_SUFRAMA")});
        auto icms = writer(text("ZEMAR_FIS.RESUMO_ICMS_NOTA_SAIDA"),
                           {text("ID_RESUMO_ICMS"), text("SEQUENCIAL_NOTA_SAIDA"), text("CODIGO_NATUREZA_OPERACAO"),
                            text("ALIQUOTA"), text("BASE_CALCULO"), text("IMPOSTO_DEBITADO"), text("ISENTAS"), text("OUTRAS")});
        auto weights = writer(text("ZEMAR_MAT.PESO_NOTA_SAIDA"),
                              {text("ID_PESO_NOTA_SAIDA"), text("SEQUENCIAL_NOTA_SAIDA"), text("SEQUENCIAL_PRODUTO"),
                               text("QUANTIDADE_CAIXAS"), text("PESO_BRUTO"), text("TARA"), text("PESO_LIQUIDO"),
                               text("DATA_PESAGEM"), text("USUARIO")});
        auto receivables = writer(text("ZEMAR_FIN.DUPLICATA"),
                                  {text("ID_DUPLICATA"), text("CODIGO_EMPRESA"), text("SEQUENCIAL_NOTA_SAIDA"),
                                   text("CODIGO_CLIENTE"), text("NUMERO_DUPLICATA"), text("PARCELA"), text("DATA_EMISSAO"),
                                   text("DATA_VENCIMENTO"), text("VALOR")});
        const std::vector<QString> bodyTexts = {
            text("PEDIDO DO CLIENTE: %1\r\nENTREGA CONFORME AGENDAMENTO"),
            text("PRODUTO INSPECIONADO - SIF\r\nMANTER CONSERVADO ENTRE 0 E 7 GRAUS\r\nREF. PEDIDO %1"),
            text("REF. PEDIDO %1"), QString()};

        qint64 invoiceId = 0;
        qint64 lineId = 0;
        qint64 icmsId = 0;
        qint64 weightId = 0;
        qint64 receivableId = 0;
        std::vector<int> nextNumber(companies_.size() + 1, 0);
        qint64 lastLoad = -1;
        for (const MadeOrder& order : ordersMade_) {
            const Company& company = companyByCode(order.company);
            if (!order.invoiceable || company.city < 0)
                continue;
            const Client& client = clientByCode(order.client);
            const QString from = demo::demoCities()[size_t(company.city)].state;
            const QString to = client.foreign ? text("EX") : demo::demoCities()[size_t(client.city)].state;
            const int nature = client.foreign ? 7101 : to == from ? 5101 : 6101;
            const double rate = client.foreign ? 0.0 : to == from ? 17.0 : 12.0;
            ++invoiceId;
            const int number = 10000 * company.code + ++nextNumber[size_t(company.code)];
            // Origin "A" invoices come from the automatic billing of orders; the others were
            // typed by hand at the billing office.
            const QString origin = rnd.chance(0.65) ? text("A") : text("M");
            const double promotional = rnd.chance(0.15) ? rnd.real(1.0, 5.0, 2) : 0.0;
            const double granted = rnd.chance(0.15) ? rnd.real(0.5, 3.0, 2) : 0.0;
            const int freightMode = rnd.between(0, 1);
            double products = 0, base = 0, tax = 0, netKg = 0;
            int volumes = 0, item = 0;
            std::map<qint64, std::pair<int, double>> weighed;  // product -> boxes, kg
            for (qint64 id = order.firstItem; id <= order.lastItem; ++id) {
                const OrderItem& source = orderItems_[size_t(id - 1)];
                const Product& product = products_[size_t(source.product)];
                const double kg = source.kilograms;
                const double total = std::round(kg * source.price * 100.0) / 100.0;
                const double itemBase = std::round(total * (1.0 - (promotional + granted) / 100.0) * 100.0) / 100.0;
                const double itemTax = std::round(itemBase * rate) / 100.0;
                lines->insert({++lineId, invoiceId, qint64(++item), qint64(1), product.id, source.id, demo::DemoValue(),
                               demo::DemoValue(), qint64(nature), client.foreign ? text("041") : text("000"),
                               source.byWeight ? text("KG") : text("CX"), source.byWeight ? demo::DemoValue(text("KG")) : demo::DemoValue(),
                               source.byWeight ? kg : double(source.boxes), kg, kg + 0.6 * source.boxes, source.price,
                               total, rate, itemBase, itemTax, 0.0});
                products += total;
                base += itemBase;
                tax += itemTax;
                netKg += kg;
                volumes += source.boxes;
                weighed[product.id].first += source.boxes;
                weighed[product.id].second += kg;
            }
            // Free-trade-zone buyers get the ICMS back as a rebate, shown as a text row.
            if (client.city >= 0 && demo::demoCities()[size_t(client.city)].state == text("AM")) {
                const double rebate = std::round(base * 7.0) / 100.0;
                lines->insert({++lineId, invoiceId, qint64(++item), qint64(2), demo::DemoValue(), demo::DemoValue(),
                               demo::DemoValue(), text("DESCONTO SUFRAMA 7%\r\nINSCRICAO SUFRAMA 200123456"), qint64(nature),
                               demo::DemoValue(), demo::DemoValue(), demo::DemoValue(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                               0.0, rebate});
            }
            // The first invoice of a load carries the load's own text.
            if (order.load != lastLoad) {
                lastLoad = order.load;
                lines->insert({++lineId, invoiceId, qint64(++item), qint64(3), demo::DemoValue(), demo::DemoValue(),
                               text("ROMANEIO %1 - CARGA COMPLETA").arg(order.load), demo::DemoValue(), qint64(nature),
                               demo::DemoValue(), demo::DemoValue(), demo::DemoValue(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                               0.0, 0.0});
            }
            const double freight = freightMode == 1 ? std::round(netKg * 0.25 * 100.0) / 100.0 : 0.0;
            const double total = std::round((base + freight) * 100.0) / 100.0;
            headers->insert({invoiceId, qint64(company.code), qint64(number), text("1"), order.day, order.day,
                             qint64(client.code), qint64(nature), order.id, order.load, qint64(client.representative),
                             origin, rnd.chance(0.02) ? text("C") : text("N"), to, base, tax,
                             std::round(products * 100.0) / 100.0, freight, total, promotional, granted,
                             qint64(rnd.between(1, carrierCount_)), qint64(freightMode), order.plate, order.plateState,
                             qint64(volumes), text("CAIXAS"), company.tradeName, std::round((netKg + 0.6 * volumes) * 1000.0) / 1000.0,
                             std::round(netKg * 1000.0) / 1000.0, bodyText(rnd.pick(bodyTexts), order.id),
                             rnd.chance(0.3) ? demo::DemoValue(text("CLIENTE RETIRA NA PORTARIA")) : demo::DemoValue(),
                             text("%1").arg(invoiceId, 44, 10, QLatin1Char('0')), demoUserName(), order.day});
            icms->insert({++icmsId, invoiceId, qint64(nature), rate, rate > 0 ? base : 0.0, tax,
                          rate > 0 ? 0.0 : base, 0.0});
            if (freight > 0 && nature == 5101)
                icms->insert({++icmsId, invoiceId, qint64(nature), 12.0, freight, std::round(freight * 12.0) / 100.0, 0.0, 0.0});
            for (const auto& [product, boxesKg] : weighed)
                weights->insert({++weightId, invoiceId, product, qint64(boxesKg.first),
                                 std::round((boxesKg.second + 0.6 * boxesKg.first) * 1000.0) / 1000.0,
                                 0.6 * boxesKg.first, std::round(boxesKg.second * 1000.0) / 1000.0, order.day,
                                 demoUserName()});
            const int instalments = rnd.between(1, 3);
            for (int p = 1; p <= instalments; ++p)
                receivables->insert({++receivableId, qint64(company.code), invoiceId, qint64(client.code),
                                     text("%1-%2").arg(number).arg(p), qint64(p), order.day, order.day + 14 * (p + 1),
                                     std::round(total / instalments * 100.0) / 100.0});
        }
        invoiceCount_ = invoiceId;
    }

    // Entries the online accounting refused, for the inconsistency listing to find.
    // Loads of the anchor day that take the manifest down its less common paths, made after
    // everything else and from no random draw, so that the rows before them (and the invoices
    // the mirrors print) stay as they were: a load whose orders have no representative; a load
    // whose second order carries a weight item of the product without net weight, for a client
    // with a production-date limit and refused inspection services; a partly shipped load.
    void manifestCases()
    {
        auto loads = writer(text("ZEMAR_VEN.ROMANEIO"),
                            {text("SEQUENCIAL_ROMANEIO"), text("CODIGO_EMPRESA"), text("DATA"), text("OBSERVACOES"),
                             text("SEQUENCIAL_REGIAO_VENDA"), text("PLACA_VEICULO"), text("UF_PLACA"),
                             text("CODIGO_MOTORISTA"), text("CODIGO_TRANSPORTADORA"), text("SITUACAO"), text("USUARIO")});
        auto orders = writer(text("ZEMAR_VEN.PEDIDO"),
                             {text("SEQUENCIAL_PEDIDO"), text("CODIGO_EMPRESA"), text("NUMERO_PEDIDO"),
                              text("DATA_PEDIDO"), text("DATA_ENTREGA"), text("CODIGO_CLIENTE"),
                              text("CODIGO_REPRESENTANTE"), text("SEQUENCIAL_ROMANEIO"), text("SITUACAO"),
                              text("ORDEM_CARREGAMENTO"), text("OBSERVACAO"), text("ID_EQUIPE_VENDA"),
                              text("SEQUENCIAL_TABELA_PRECO"), text("USUARIO")});
        auto items = writer(text("ZEMAR_VEN.ITEM_PEDIDO"),
                            {text("SEQUENCIAL_ITEM_PEDIDO"), text("SEQUENCIAL_PEDIDO"), text("SEQUENCIAL_PRODUTO"),
                             text("QUANTIDADE"), text("QUANTIDADE_EXPEDIDO"), text("QUANTIDADE_PESO"),
                             text("TIPO_UNIDADE_MEDIDA"), text("MODO_EMBARQUE"), text("EXPEDIDO")});
        const double date = anchor_ + 10.0 / 24.0;
        const Client& regular = clients_.front();
        const Product& boxed = boxedAtTheDock();
        const Product& other = products_.back();
        qint64 load = nextLoad_ - 1;
        qint64 order = lastOrder_;
        qint64 item = lastItem_;
        qint64 company = 1;
        const auto addLoad = [&](qint64 owner, const QString& remark) {
            company = owner;
            loads->insert({++load, company, date, remark, qint64(regular.region), text("MNC4E21"), text("MT"),
                           qint64(10), qint64(1), text("A"), demoUserName()});
        };
        const auto addOrder = [&](int client, demo::DemoValue representative, int position) {
            orders->insert({++order, company, qint64(200000 + order), std::floor(date) - 2, std::floor(date) + 1,
                            qint64(client), representative, load, text("A"), qint64(position), demo::DemoValue(),
                            qint64(1), qint64(1), demoUserName()});
        };
        const auto addItem = [&](const Product& product, double quantity, const QString& unit, bool shipped) {
            const demo::DemoValue kilos = shipped ? demo::DemoValue(quantity * product.netKg) : demo::DemoValue();
            items->insert({++item, order, product.id, quantity, shipped ? demo::DemoValue(quantity) : demo::DemoValue(),
                           kilos, unit, text("B"), qint64(shipped ? 1 : 0)});
        };

        addLoad(1, text("PEDIDOS SEM REPRESENTANTE"));
        for (int position = 1; position <= 2; ++position) {
            addOrder(regular.code, demo::DemoValue(), position);
            addItem(boxed, 10.0 * position, text("U"), false);
        }

        demandingClient();
        // Of the second company: the shipping summary of a first company's week does not take
        // a product without net weight yet (it divides by it).
        addLoad(2, text("CONFERIR PESO DO RETALHO NA BALANCA"));
        addOrder(kDemandingClient, demo::DemoValue(qint64(regular.representative)), 1);
        addItem(boxed, 12, text("U"), false);
        addOrder(regular.code, demo::DemoValue(qint64(regular.representative)), 2);
        items->insert({++item, order, unweighedProduct_, 25.0, demo::DemoValue(), demo::DemoValue(), text("P"), text("B"),
                       qint64(0)});

        addLoad(1, text("CARGA PARCIALMENTE EXPEDIDA"));
        addOrder(regular.code, demo::DemoValue(qint64(regular.representative)), 1);
        addItem(boxed, 8, text("U"), true);
        addItem(other, 4, text("U"), true);
        addOrder(kDemandingClient, demo::DemoValue(qint64(regular.representative)), 2);
        addItem(boxed, 6, text("U"), false);
    }

    // A product of a line of the single dock, packed as the product without net weight is:
    // both fall in one loading place and packing type of the manifest.
    const Product& boxedAtTheDock() const
    {
        const auto found = std::find_if(products_.begin(), products_.end(), [](const Product& p) {
            return p.packing == 1 && demo::demoLines()[size_t(p.line)].loadingPlace == 0;
        });
        if (found == products_.end())
            throw rtl::Exception(QStringLiteral("demo database: no product of the single dock in the first packing"));
        return *found;
    }

    // A buyer whose preference for the boxed product's line limits the age of the goods and
    // refuses two inspection services.
    void demandingClient()
    {
        const Client& regular = clients_.front();
        // A stream of its own, so that the draws of the other rows stay as they were.
        DemoRandom rnd = random(text("manifest"));
        auto clients = writer(text("ZEMAR_FIN.CLIENTE"),
                              {text("CODIGO_CLIENTE"), text("RAZAO_SOCIAL"), text("NOME_FANTAZIA"), text("TIPO_PESSOA"),
                               text("CGC"), text("CIDADE"), text("UF"), text("CODIGO_REPRESENTANTE"),
                               text("SEQUENCIAL_REGIAO_VENDA")});
        const demo::DemoCity& city = demo::demoCities()[size_t(regular.city)];
        clients->insert({qint64(kDemandingClient), text("SUPERMERCADO EXIGENTE LTDA"), text("SUPERMERCADO EXIGENTE"),
                         text("J"), demo::makeCnpj(rnd), city.name, city.state, qint64(regular.representative),
                         qint64(regular.region)});
        const Product& boxed = boxedAtTheDock();
        auto preferences = writer(text("ZEMAR_VEN.LINHA_CLIENTE"),
                                  {text("ID_LINHA_CLIENTE"), text("CODIGO_CLIENTE"), text("SEQUENCIAL_LINHA"),
                                   text("LIMITE_DATA_PRODUCAO"), text("OBSERVACAO")});
        preferences->insert({kDemandingPreference, qint64(kDemandingClient), qint64(boxed.line + 1), qint64(10),
                             text("NO MAXIMO 10 DIAS DE PRODUCAO")});
        auto refusedSif = writer(text("ZEMAR_FIN.CLIENTE_SIF_BLOQUEADO"),
                                 {text("ID_CLIENTE_SIF_BLOQUEADO"), text("ID_LINHA_CLIENTE"), text("CODIGO_SIF")});
        refusedSif->insert({kDemandingPreference, kDemandingPreference, text("3305")});
        refusedSif->insert({kDemandingPreference + 1, kDemandingPreference, companies_.back().sif});
    }

    void accountingProblems()
    {
        DemoRandom rnd = random(text("accounting"));
        auto problems = writer(text("ZEMAR_FIS.CONTABILIZACAO_PENDENTE"),
                               {text("ID_CONTABILIZACAO_PENDENTE"), text("CODIGO_EMPRESA"), text("DATA"), text("CHAVE"),
                                text("ESPECIE"), text("DOCUMENTO"), text("DESCRICAO_ERRO"), text("USUARIO"),
                                text("DATA_REGISTRO"), text("RESOLVIDA")});
        const std::vector<QString> errors = {
            text("CONTA CONTABIL NAO INFORMADA PARA A NATUREZA DE OPERACAO"),
            text("CENTRO DE CUSTO INATIVO"),
            text("HISTORICO PADRAO NAO CADASTRADO\r\nVERIFIQUE OS PARAMETROS DA CONTABILIZACAO"),
            text("PERIODO CONTABIL FECHADO")};
        const int count = 5 + options_.scale * 3;
        for (int i = 1; i <= count; ++i) {
            const qint64 invoice = invoiceCount_ > 0 ? rnd.between(1, int(invoiceCount_)) : i;
            problems->insert({qint64(i), qint64(1 + i % 2), anchor_ - rnd.between(0, kHistoryDays), invoice,
                              rnd.pick(std::vector<QString>{text("NOTA FISCAL SAIDA"), text("DUPLICATA"), text("BAIXA TITULO")}),
                              QString::number(invoice), rnd.pick(errors), demoUserName(), anchor_ - rnd.between(0, 5),
                              qint64(i % 4 == 0 ? 1 : 0)});
        }
    }

    static demo::DemoValue bodyText(const QString& pattern, qint64 order)
    {
        if (pattern.isEmpty())
            return {};
        return pattern.arg(order);
    }

    const Client& clientByCode(int code) const
    {
        return *std::find_if(clients_.begin(), clients_.end(), [&](const Client& c) { return c.code == code; });
    }

    demo::DemoValue campaignOf(int company, qint64 product, DemoRandom& rnd) const
    {
        for (const CampaignProduct& entry : campaignProducts_)
            if (entry.company == company && entry.product == product)
                return rnd.chance(0.5) ? demo::DemoValue(entry.campaign) : demo::DemoValue();
        return {};
    }

    int classificationOf(const QString& ncm) const
    {
        return int(std::find(ncms_.begin(), ncms_.end(), ncm) - ncms_.begin()) + 1;
    }

    struct SlaughterLot {
        qint64 id;
        int company;
        double date;
    };
    struct CampaignProduct {
        qint64 campaign;
        int company;
        qint64 product;
    };
    struct OrderItem {
        qint64 id;
        qint64 order;
        int product;  // index into products_
        bool byWeight;
        double quantity;
        int boxes;
        double kilograms;
        double price;
        double value;
        bool shipped;
    };
    struct MadeOrder {
        qint64 id;
        qint64 load;
        int company;
        int client;
        double day;
        qint64 firstItem;
        qint64 lastItem;
        bool invoiceable;
        QString plate;
        QString plateState;
    };

    static constexpr int kPautaTable = 2;
    // A second database user who sees only some sales regions and may not print.
    static QString salesUser() { return QStringLiteral("ZEMAR_VENDAS"); }

    sqlite3* db_;
    const DemoOptions& options_;
    const double anchor_;
    std::vector<Company> companies_;
    std::vector<Product> products_;
    std::vector<Client> clients_;
    std::vector<QString> ncms_;
    std::vector<SlaughterLot> slaughterLots_;
    std::vector<CampaignProduct> campaignProducts_;
    std::vector<OrderItem> orderItems_;
    std::vector<MadeOrder> ordersMade_;
    std::unique_ptr<TableWriter> entries_;
    qint64 entryId_ = 0;
    int regionCount_ = 0;
    int representativeCount_ = 0;
    int carrierCount_ = 0;
    qint64 invoiceCount_ = 0;
    int drivers_ = 0;
    qint64 unweighedProduct_ = 0;
    qint64 nextLoad_ = 0;  // the first load number after the generated ones
    qint64 lastOrder_ = 0;
    qint64 lastItem_ = 0;
};

// The database holds the role's password: the file is readable by its owner only, from the
// moment it exists.
void createOwnerOnly(const QString& path)
{
    QFile created(path);
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw rtl::Exception(QStringLiteral("cannot write %1: %2").arg(path, created.errorString()));
}

}  // namespace

QString demoUserName()
{
    return QStringLiteral("ZEMAR_DEMO");
}

void generateDemoDatabase(const QString& file, const DemoOptions& options)
{
    if (!options.anchor.isValid())
        throw rtl::Exception(QStringLiteral("demo database: the anchor date is not valid"));
    if (options.rolePassword.isEmpty())
        throw rtl::Exception(QStringLiteral("demo database: no password for the role ZEMAR_USER"));
    // Two runs for one file would each throw the other's work away: the second is refused.
    const TargetLock lock(file);
    if (QFileInfo::exists(file) && !options.replace)
        throw rtl::Exception(QStringLiteral("%1 already exists; use --force to replace it").arg(file));

    // Built beside the target and renamed over it at the end, so that a failure leaves neither
    // a half database nor the partial file, and a former database stays until the new one is
    // whole.
    const QString partial = file + QStringLiteral(".part");
    QFile::remove(partial);
    try {
        createOwnerOnly(partial);
        {
            db::sqlite::SqliteConnection connection({QStringLiteral("SERVER NAME=") + partial});
            // The partial file is thrown away on failure, so the journal buys nothing.
            connection.executeRaw(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"));
            installSchema(connection);
            connection.executeRaw(QStringLiteral("BEGIN"));
            Generator(connection.handle(), options).run();
            connection.executeRaw(QStringLiteral("COMMIT"));
            // Statistics from the start: without them the planner may search an order's items
            // of one product through the product's index, thousands of rows on a large plant.
            connection.executeRaw(QStringLiteral("ANALYZE"));
            // Handed over in the mode that several programs share a file in (see SqliteConnection).
            connection.executeRaw(QStringLiteral("PRAGMA journal_mode=WAL"));
        }
        installWhole(partial, file);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

}  // namespace erp
