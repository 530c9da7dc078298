// Journal lines the files used to lose, count twice or cut: one case a fault,
// each run through the writers against the demo databases with a journal of
// its own. A line the file cannot carry must come out as a rejected row (the
// file is then deleted); a line it can carry must come out once, whole.
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include "sagres_files/skeleton/ExecutaEscritor.h"
#include "sagres_files/writers/EscritorDiario.h"
#include "sagres_files/writers/EscritorLancamentos.h"
#include "sagres_files/writers/EscritoresOrcamento.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// March, the month of every journal line; `orcamento` (0) is the month the budget-opening case
// generates with.
constexpr int marco = 3;
constexpr int orcamento = 0;
// Box numbers: 3 selects the allocation writer, and 30 and 31 select the journal and entries
// writers registered in `roda`.
constexpr int caixaDotacao = 3;
constexpr int caixaDiario = 30;
constexpr int caixaLancamentos = 31;

const QString diario = u"DiarioFinanceiro.txt"_s;
const QString lancamentos = u"LancamentoContabil.txt"_s;
const QString dotacao = u"Dotacao.txt"_s;

using Colunas = std::vector<std::pair<QString, fb::Value>>;

/// One record of the accounting-entries file, field by field; the defaults
/// are those of a line of the town hall without document.
struct Lancamento {
    // Only `balco`, `valor`, `conta` and `tipo` lack defaults. Cases must give these four in order
    // in brace initialisation.
    QString balco;
    QString valor;
    QString conta;
    QString tipo;
    QString ug = u"201045"_s;
    QString isf = u"2"_s;
    QString ano = u"0000"_s;
    QString codlo = u"00000"_s;
    QString ndoc = u"0000000"_s;
};

/// The demo installation with an empty journal and the court accounts the
/// cases use; `linha` adds a journal line of 10 March by the town hall.
class Execucao {
public:
    // Empties the journal so that each case sees only its own lines. It then adds court accounts
    // with markers (0) to (11), including the blank-prefixed " (2)" on 999210000 beside the plain
    // "(2)" on 999200000.
    Execucao()
    {
        inst.executa(u"DELETE FROM CONDIA_TCE"_s);
        const std::pair<const char *, const char *> contas[] = {
            {"999000000", "(0)"},  {"999110000", "(11)"}, {"999210000", " (2)"}, {"999200000", "(2)"},
            {"999400000", "(4)"}, {"999600000", "(6)"},  {"999700000", "(7)"}, {"999800000", "(8)"},
            {"999010000", "(10)"}};
        for (const auto &[balco, especific] : contas)
            inst.executa(u"INSERT INTO CONPLA_TCE (BALCO, TITCO, ESPECIFIC) VALUES (?, 'TESTE', ?)"_s,
                         {fb::Value(balco), fb::Value(especific)});
    }

    /// Adds a journal line: the given columns over those of a plain line.
    void linha(Colunas colunas)
    {
        // A plain line credits 10,00 with debit 0 on entity 1, kind 5, event E1 and key K1. Lines
        // added without overrides therefore join one entry. SEQUENCIA counts calls, so the n-th
        // call gets sequence n.
        Colunas todas = {{u"SEQUENCIA"_s, fb::Value(std::int64_t(++m_sequencia))},
                         {u"UG"_s, fb::Value(std::int64_t(1))},
                         {u"IE"_s, fb::Value(std::int64_t(5))},
                         {u"DATAE"_s, fb::Value(QDate(2019, 3, 10))},
                         {u"EVENTO"_s, fb::Value("E1")},
                         {u"CHAVE"_s, fb::Value("K1")},
                         {u"ESTORNO"_s, fb::Value("N")},
                         {u"DEBIT"_s, fb::Value(0.0)},
                         {u"CREDI"_s, fb::Value(10.0)}};
        // A column the case names replaces the default of the same name. Any other column is
        // appended, so `{UG, null}` nulls the entity while `{NDOC, ...}` adds a column.
        for (auto &[coluna, valor] : colunas) {
            auto igual = std::find_if(todas.begin(), todas.end(), [&](const auto &c) { return c.first == coluna; });
            if (igual != todas.end())
                igual->second = valor;
            else
                todas.emplace_back(coluna, valor);
        }
        QStringList nomes;
        std::vector<fb::Value> valores;
        for (const auto &[coluna, valor] : todas) {
            nomes << coluna;
            valores.push_back(valor);
        }
        // Builds one parameterised INSERT with as many `?` as columns, in the order of `todas`.
        inst.executa(u"INSERT INTO CONDIA_TCE ("_s + nomes.join(u", "_s) + u") VALUES ("_s
                         + QStringList(nomes.size(), u"?"_s).join(u", "_s) + u")"_s,
                     valores);
    }

    /// The entry number of the n-th line added.
    std::int64_t numero(int sequencia)
    {
        // Reads the entry number the generation assigned to the line with that sequence.
        // Expectations call it after `roda`, once the number exists.
        return inst.consulta(u"SELECT SEQ_SAGRES FROM CONDIA_TCE WHERE SEQUENCIA = ?"_s,
                             {fb::Value(std::int64_t(sequencia))})
            .toInt64();
    }
    QString numero8(int sequencia) { return QString::number(numero(sequencia)).rightJustified(8, u'0'); }

    QString registro(const Lancamento &l, int sequencia = 1)
    {
        // The entries record: UG 6, entry 8, account 9, the constant "2", value 16, conta-corrente
        // 30, type 2, ISF 1, document year 4, unit 5, document 7 and six zeros. A line's record
        // depends on the entry of `sequencia`, which defaults to the first line.
        return Registro({{l.ug, 6}, {numero8(sequencia), 8}, {l.balco, 9}, {u"2"_s, 1}, {l.valor, 16},
                         {l.conta, 30}, {l.tipo, 2}, {l.isf, 1}, {l.ano, 4}, {l.codlo, 5}, {l.ndoc, 7},
                         {u"000000"_s, 6}});
    }
    QString registroDiario(const QString &historico = u"HISTÓRICO NÃO INFORMADO"_s, int sequencia = 1)
    {
        // The journal record of the first entry: town hall, 10032019, "1" and "2", and the
        // description in 150 characters.
        return Registro({{u"201045"_s, 6}, {numero8(sequencia), 8}, {u"10032019"_s, 8}, {u"1"_s, 1}, {u"2"_s, 1},
                         {historico, 150}, {u"000000"_s, 6}});
    }

    void roda(int mes, const std::vector<int> &caixas, bool consolidado)
    {
        // Registers the journal and allocation writers under their own boxes. It then replaces box
        // 31 with the entries writer built with its default arguments.
        for (auto escritor : {EscritorDiarioFinanceiro, EscritorDotacao})
            Registra(inst, escritor);
        inst.modulo->Escritores[caixaLancamentos] = [](TDM_GeraArquivoTXT &m) {
            ExecutaEscritor(m, EscritorLancamentoContabil());
        };
        inst.escolheMes(mes);
        inst.preenche(caixas);
        // The consolidated flag is set before `_Gerar`. Cases on entities other than the town hall
        // turn it on.
        inst.tela->chconsolidado.defineMarcado(consolidado);
        inst.modulo->_Gerar();
    }
    QString caminho(const QString &nome) const { return inst.saida() + inst.modulo->Valores.prefixoNome + nome; }

    InstalacaoGeracao inst;

private:
    // Starts at 0 so that the first `linha` is sequence 1, which `numero(1)` and the error texts
    // refer to.
    int m_sequencia = 0;
};

/// What a case expects after its run: the rejected rows, in order, and, when
/// there are none, the exact records of the file it looks at.
struct Esperado {
    // Rejected rows in the order the module registers them. When this is non-empty, `registros` is
    // ignored and the file must be absent.
    QStringList erros;
    QStringList registros;
};

// Cases are aggregates, so trailing members are given positionally: file, boxes, month,
// consolidated. By default a case writes the entries file in March with boxes 30 and 31, not
// consolidated.
struct Caso {
    const char *nome;
    std::function<void(Execucao &)> prepara;
    std::function<Esperado(Execucao &)> espera;
    QString arquivo = lancamentos;
    std::vector<int> caixas = {caixaDiario, caixaLancamentos};
    int mes = marco;
    bool consolidado = false;
};

const QString lancamentoContabil = u"LANÇAMENTO CONTABIL|"_s;
const QString diarioFinanceiro = u"DIARIO FINANCEIRO|"_s;

/// The rejected row of a piece of the conta-corrente code longer than its
/// width, on the entry of the first line.
QString pecaLonga(Execucao &e, const QString &peca, const QString &valor, int largura)
{
    // For example, document "12345678" with width 7 gives "...DOCUMENTO: 12345678|VALOR 12345678
    // EXCEDE O TAMANHO DO CAMPO DOCUMENTO DA CONTA CORRENTE (7 CARACTERES)". It always names the
    // first line's entry.
    return lancamentoContabil + u"SEQ. SAGRES: "_s + QString::number(e.numero(1)) + u" "_s + peca + u": "_s + valor
           + u"|VALOR "_s + valor + u" EXCEDE O TAMANHO DO CAMPO "_s + peca + u" DA CONTA CORRENTE ("_s
           + QString::number(largura) + u" CARACTERES)"_s;
}

/// A line of an account of type 2 with the document `ndoc` of unit 0201001.
void linhaDocumento(Execucao &e, const char *ndoc, double credito, const char *ano = nullptr)
{
    // A null `ano` leaves ANO_DOC null, which decides whether the NDOC field is checked too.
    e.linha({{u"BALCO"_s, "999200000"}, {u"CODLO"_s, "0201001"}, {u"NDOC"_s, ndoc}, {u"CREDI"_s, fb::Value(credito)},
             {u"ANO_DOC"_s, ano ? fb::Value(ano) : fb::Value()}});
}

/// A line of an account of type 8: liquidation `numliq` of document `ndoc`/2019.
void linhaLiquidacao(Execucao &e, std::int64_t numliq, double credito, const char *ndoc = "4711")
{
    // Marked ISF "F", document year 2019 and unit 0201001. The code is year 4, unit 5, document 7,
    // liquidation 7 and ISF, 24 characters in all.
    e.linha({{u"BALCO"_s, "999800000"}, {u"ANO_DOC"_s, "2019"}, {u"CODLO"_s, "0201001"}, {u"NDOC"_s, ndoc},
             {u"NUMLIQ"_s, fb::Value(numliq)}, {u"ISF"_s, "F"}, {u"CREDI"_s, fb::Value(credito)}});
}

/// The record of a line of 10,00 on an account of type `tipo` ("02", "08")
/// of unit 02010 and document year 2019, whose code is `conta` and whose
/// document field is `ndoc`.
Lancamento comDocumento(const QString &tipo, const QString &conta, const QString &ndoc)
{
    // The account is built from the type's last digit: "08" gives 999800000. Unit 0201001 appears
    // in the record as 02010, its first five characters.
    Lancamento l{u"999"_s + tipo.right(1) + u"00000"_s, u"0000000000010,00"_s, conta, tipo};
    l.ano = u"2019"_s;
    l.codlo = u"02010"_s;
    l.ndoc = ndoc;
    return l;
}

/// A line of an account of type 10: the competence year, programme and action.
void linhaPrograma(Execucao &e, const char *exercicio, const char *programa, const char *acao, double credito)
{
    // The code is competence year 4, programme 4 and action 4, e.g. 2019, 0001, 2001 gives
    // 201900012001.
    e.linha({{u"BALCO"_s, "999010000"}, {u"EXERC_COMPET"_s, exercicio}, {u"CDPROGRAMA"_s, programa},
             {u"CDPROJATIV"_s, acao}, {u"CREDI"_s, fb::Value(credito)}});
}

/// The rejected row of a year of the conta-corrente code stored with two
/// digits, on the entry of the first line.
QString anoCurto(Execucao &e, const QString &peca)
{
    // The shown value is always "19". The field must be filled to four characters, not padded.
    return lancamentoContabil + u"SEQ. SAGRES: "_s + QString::number(e.numero(1)) + u" "_s + peca
           + u": 19|VALOR 19 NÃO PREENCHE O TAMANHO DO CAMPO "_s + peca + u" DA CONTA CORRENTE (4 CARACTERES)"_s;
}

/// The town hall's bank account 70001-1 with the given bank and agency (SQL
/// literals) and one detail row.
void contaBancaria(Execucao &e, const QString &banco, const QString &agencia)
{
    // Bank and agency are spliced in as SQL literals, so callers pass them quoted, e.g. "'1'". The
    // detail row links the account to court account 111110200 with resource 001/001.
    e.inst.executa(u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, EMPRESA, DTLAN) VALUES ('70001-1', "_s
                   + banco + u", "_s + agencia + u", '311201', 'PMAN - TESTE', 1, '01.01.2019')"_s);
    e.inst.executa(u"INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO, BALCO_TCE, SALDOINICIAL) "
                   "VALUES ('70001-1', 1, '001', '001', '111110200', 0)"_s);
}

const Caso casos[] = {
    // --- accounting entries ---
    {"AccountMarkedZeroIsWrittenAsWithoutMarker",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "999000000"}}); },
     [](Execucao &e) -> Esperado {
         // Marker (0) is written as an account without a conta-corrente: "Sem conta corrente" and
         // type "00".
         return {{}, {e.registro({u"999000000"_s, u"0000000000010,00"_s, u"Sem conta corrente"_s, u"00"_s})}};
     }},
    {"AccountWithAnotherMarkerIsRejectedNamingAccountAndMarker",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "999110000"}}); },
     [](Execucao &) -> Esperado {
         return {{lancamentoContabil
                  + u"CONTA: 999110000 MARCADOR: (11)|MARCADOR DE CONTA CORRENTE DA CONTA CONTABIL INVALIDO"_s},
                 {}};
     }},
    {"MarkerAfterABlankIsWrittenOnceInItsOwnPart",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "999210000"}, {u"CODLO"_s, "0201001"}, {u"NDOC"_s, "12"}}); },
     [](Execucao &e) -> Esperado {
         // The leading blank of " (2)" must not add a second part. The code is unit 02010 plus
         // document 12 padded to 0000012, written once.
         return {{}, {e.registro({u"999210000"_s, u"0000000000010,00"_s, u"020100000012"_s, u"02"_s})}};
     }},
    {"BankAccountWhoseDetailsDisagreeIsRejected",
     [](Execucao &e) {
         // Adds a second detail row for 45678-9 with another link group (002). The module rejects
         // the account when the court types of its details differ.
         e.inst.executa(u"INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO, BALCO_TCE) "
                        "VALUES ('45678-9', 2, '002', '001', '111110200')"_s);
         e.linha({{u"BALCO"_s, "111110200"}, {u"CONTA"_s, "45678-9"}});
     },
     [](Execucao &) -> Esperado {
         return {{lancamentoContabil
                  + u"CONTA BANCÁRIA: 45678-9|DETALHAMENTOS DA CONTA BANCARIA COM CONTAS DO TCE DE TIPOS DIFERENTES"_s},
                 {}};
     }},
    {"BankAccountWhoseTwoDetailsAgreeIsWrittenOnce",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "111110200"}, {u"CONTA"_s, "12345-6"}}); },
     [](Execucao &e) -> Esperado {
         // Account 12345-6 has two detail rows in the demo data that agree, so a single record of
         // type 05 comes out, not one per detail.
         return {{}, {e.registro({u"111110200"_s, u"0000000000010,00"_s, u"00101234500000001234561F"_s, u"05"_s})}};
     }},
    {"TypeFiveLineWithoutBankAccountIsRejected",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "111110200"}, {u"CONTA"_s, "99999-9"}}); },
     [](Execucao &e) -> Esperado {
         // Bank lines without a bank account name both the entry and the line's position within
         // it.
         return {{lancamentoContabil + u"SEQ. SAGRES: "_s + QString::number(e.numero(1))
                  + u" LINHA: 1 CONTA BANCÁRIA: 99999-9|CONTA BANCARIA DO LANÇAMENTO NÃO CADASTRADA OU SEM "
                    u"DETALHAMENTO"_s},
                 {}};
     }},
    {"EqualBankLinesWithoutAccountAreEachRejectedNamingEntryAndLine",
     [](Execucao &e) {
         e.linha({{u"BALCO"_s, "111110200"}});
         e.linha({{u"BALCO"_s, "111110200"}});
     },
     [](Execucao &e) -> Esperado {
         const QString erro = u"|CONTA BANCARIA DO LANÇAMENTO NÃO CADASTRADA OU SEM DETALHAMENTO"_s;
         const QString entrada = lancamentoContabil + u"SEQ. SAGRES: "_s + QString::number(e.numero(1));
         // Both lines belong to the first entry, so the rows differ only by LINHA 1 and LINHA 2.
         // Equal lines are reported separately, not merged.
         return {{entrada + u" LINHA: 1"_s + erro, entrada + u" LINHA: 2"_s + erro}, {}};
     }},
    {"AccountMissingFromTheCourtChartIsRejected",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "888000000"}}); },
     [](Execucao &) -> Esperado {
         return {{lancamentoContabil + u"CONTA: 888000000|CONTA CONTABIL INEXISTENTE NO PLANO DE CONTAS DO TCE"_s}, {}};
     }},
    {"LineOfAnUnknownEntityIsRejectedInBothFiles",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "622920101"}, {u"UG"_s, fb::Value(std::int64_t(9))}}); },
     [](Execucao &) -> Esperado {
         const QString erro = u"ENTIDADE: 9|ENTIDADE DO LANÇAMENTO INEXISTENTE NO CADASTRO DE ENTIDADES"_s;
         // Entity 9 is unknown. Both writers reject the line, the journal first, which is the
         // order of the registered rows.
         return {{diarioFinanceiro + erro, lancamentoContabil + erro}, {}};
     },
     lancamentos, {caixaDiario, caixaLancamentos}, marco, true},
    {"LineWithoutEntityIsRejectedInBothFilesNamingItsEntry",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "622920101"}, {u"UG"_s, fb::Value()}}); },
     [](Execucao &e) -> Esperado {
         const QString erro = u"SEQ. SAGRES: "_s + QString::number(e.numero(1))
                              + u"|ENTIDADE DO LANÇAMENTO INEXISTENTE NO CADASTRO DE ENTIDADES"_s;
         return {{diarioFinanceiro + erro, lancamentoContabil + erro}, {}};
     },
     lancamentos, {caixaDiario, caixaLancamentos}, marco, true},
    {"NullDebitOrCreditCountsAsZero",
     [](Execucao &e) {
         e.linha({{u"BALCO"_s, "622920101"}, {u"CREDI"_s, fb::Value(100.0)}, {u"DEBIT"_s, fb::Value()}});
         e.linha({{u"BALCO"_s, "622920101"}, {u"CREDI"_s, fb::Value()}, {u"DEBIT"_s, fb::Value(30.0)}});
     },
     [](Execucao &e) -> Esperado {
         // Null counts as zero. Credit 100 and debit 30 on one account of one entry give a single
         // record of 100 − 30 = 70,00.
         return {{}, {e.registro({u"622920101"_s, u"0000000000070,00"_s, u"Sem conta corrente"_s, u"00"_s})}};
     }},
    {"UnitOfALineWithoutOneComesFromItsOwnEntity",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "999200000"}, {u"UG"_s, fb::Value(std::int64_t(2))}, {u"NDOC"_s, "12"}}); },
     [](Execucao &e) -> Esperado {
         // With UG 2 and no CODLO, the unit 04001 and UG 201046 come from entity 2 itself.
         Lancamento l{u"999200000"_s, u"0000000000010,00"_s, u"040010000012"_s, u"02"_s};
         l.ug = u"201046"_s;
         return {{}, {e.registro(l)}};
     },
     lancamentos, {caixaDiario, caixaLancamentos}, marco, true},
    {"RevenueCodeLosesItsDotsBeforeItIsCut",
     [](Execucao &e) {
         e.linha({{u"BALCO"_s, "999400000"}, {u"CODRE"_s, "1.7.1.8.99.1.1"}, {u"VINGRUPO"_s, "001"},
                  {u"VINCODIGO"_s, "001"}});
     },
     [](Execucao &e) -> Esperado {
         // The dots of "1.7.1.8.99.1.1" are removed before the piece is cut to its width, so the
         // code starts with 17189911.
         return {{}, {e.registro({u"999400000"_s, u"0000000000010,00"_s, u"1718991110011001"_s, u"04"_s})}};
     }},
    {"PunctuatedCpfKeepsItsElevenDigitsFilledToFourteen",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "213110100"}, {u"FORN_IDENT"_s, "123.456.789-09"}}); },
     [](Execucao &e) -> Esperado {
         // The CPF's 11 digits 12345678909 are filled with zeros to 14 and followed by F, which
         // gives type 07.
         return {{}, {e.registro({u"213110100"_s, u"0000000000010,00"_s, u"00012345678909F"_s, u"07"_s})}};
     }},
    {"ContaCorrenteLongerThanItsFieldIsRejected",
     [](Execucao &e) {
         e.linha({{u"BALCO"_s, "999600000"}, {u"CODLO"_s, "0201001"}, {u"CDFUNCAO"_s, "04"},
                  {u"CDSUBFUNCAO"_s, "122"}, {u"CDPROGRAMA"_s, "0001"}, {u"CDPROJATIV"_s, "2001"},
                  {u"CDCATEC"_s, "339039010"}, {u"VINGRUPO"_s, "001"}, {u"VINCODIGO"_s, "001"}});
     },
     [](Execucao &e) -> Esperado {
         // The pieces 02010, 04, 122, 0001, 2001, 339039010 and 1001 total 31 characters, one over
         // the 30 of the code. The whole line is rejected, not truncated.
         return {{lancamentoContabil + u"SEQ. SAGRES: "_s + QString::number(e.numero(1))
                  + u" CONTA: 999600000|VALOR 0201004122000120013390390101001 EXCEDE O TAMANHO DO CAMPO CÓDIGO DA "
                    u"CONTA CORRENTE (30 CARACTERES)"_s},
                 {}};
     }},
    {"DocumentWithoutUnitOrNumberGivesZeros",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "622920101"}, {u"ANO_DOC"_s, "2019"}}); },
     [](Execucao &e) -> Esperado {
         // A document year with no unit or number keeps unit 00000 and document 0000000 in their
         // fields, and the year 2019.
         Lancamento l{u"622920101"_s, u"0000000000010,00"_s, u"Sem conta corrente"_s, u"00"_s};
         l.ano = u"2019"_s;
         return {{}, {e.registro(l)}};
     }},
    {"LineWithoutKindIsRejectedInBothFiles",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "622920101"}, {u"IE"_s, fb::Value()}}); },
     [](Execucao &e) -> Esperado {
         // A null kind is rejected by both writers with the entry number, since the kind is needed
         // by both.
         const QString erro = u"SEQ. SAGRES: "_s + QString::number(e.numero(1)) + u"|TIPO DO LANÇAMENTO NÃO INFORMADO"_s;
         return {{diarioFinanceiro + erro, lancamentoContabil + erro}, {}};
     }},
    // --- pieces of the conta-corrente code ---
    {"DocumentsLongerThanTheCodeAreEachRejectedWithoutAYear",
     [](Execucao &e) {
         // Credits 100 and 30 on one entry. Each oversize document gets its own row, so neither
         // line is dropped or merged.
         linhaDocumento(e, "12345678", 100.0);
         linhaDocumento(e, "22345678", 30.0);
     },
     [](Execucao &e) -> Esperado {
         return {{pecaLonga(e, u"DOCUMENTO"_s, u"12345678"_s, 7), pecaLonga(e, u"DOCUMENTO"_s, u"22345678"_s, 7)},
                 {}};
     }},
    {"DocumentLongerThanTheCodeIsRejectedWithAYearToo",
     [](Execucao &e) {
         linhaDocumento(e, "12345678", 10.0, "2019");
     },
     [](Execucao &e) -> Esperado {
         // With a document year, the document is also checked against the 7-character NDOC field,
         // giving a second row for the same line.
         return {{pecaLonga(e, u"DOCUMENTO"_s, u"12345678"_s, 7),
                  lancamentoContabil + u"SEQ. SAGRES: "_s + QString::number(e.numero(1))
                      + u" CONTA: 999200000|VALOR 12345678 EXCEDE O TAMANHO DO CAMPO NDOC (7 CARACTERES)"_s},
                 {}};
     }},
    // A document typed with separators or blanks is its digits, padded to
    // its width in the code and in its own field; never a code one place
    // short, nor a seven-digit document taken for a longer one.
    {"DocumentTypedWithDotsIsItsDigitsInTheCodeAndItsField",
     [](Execucao &e) { linhaDocumento(e, "12.345", 10.0, "2019"); },
     [](Execucao &e) -> Esperado {
         return {{}, {e.registro(comDocumento(u"02"_s, u"020100012345"_s, u"0012345"_s))}};
     }},
    {"DocumentTypedWithADashKeepsTheLiquidationInPlace",
     [](Execucao &e) { linhaLiquidacao(e, 1, 10.0, "1234-5"); },
     [](Execucao &e) -> Esperado {
         // "1234-5" becomes 0012345, so the liquidation 0000001 stays at characters 17 to 23 of
         // the code and is not shifted by the dash.
         return {{}, {e.registro(comDocumento(u"08"_s, u"20190201000123450000001F"_s, u"0012345"_s))}};
     }},
    {"SevenDigitDocumentTypedWithDotsFitsItsWidth",
     [](Execucao &e) { linhaDocumento(e, "1.234.567", 10.0, "2019"); },
     [](Execucao &e) -> Esperado {
         // Without its dots, "1.234.567" is exactly seven digits and fills both the code piece and
         // NDOC without padding.
         return {{}, {e.registro(comDocumento(u"02"_s, u"020101234567"_s, u"1234567"_s))}};
     }},
    {"DocumentStoredWithABlankIsPaddedAsItsDigits",
     [](Execucao &e) { linhaDocumento(e, "123 ", 10.0, "2019"); },
     [](Execucao &e) -> Esperado {
         return {{}, {e.registro(comDocumento(u"02"_s, u"020100000123"_s, u"0000123"_s))}};
     }},
    {"DocumentLongerThanItsWidthWithoutItsDotsIsStillRejected",
     [](Execucao &e) { linhaDocumento(e, "12.345.678", 10.0, "2019"); },
     [](Execucao &e) -> Esperado {
         // The digits of "12.345.678" are 8, over width 7. Removing separators must not hide this,
         // so both rows of the plain long document appear.
         return {{pecaLonga(e, u"DOCUMENTO"_s, u"12345678"_s, 7),
                  lancamentoContabil + u"SEQ. SAGRES: "_s + QString::number(e.numero(1))
                      + u" CONTA: 999200000|VALOR 12345678 EXCEDE O TAMANHO DO CAMPO NDOC (7 CARACTERES)"_s},
                 {}};
     }},
    {"LiquidationsLongerThanTheCodeAreEachRejected",
     [](Execucao &e) {
         linhaLiquidacao(e, 12345678, 70.0);
         linhaLiquidacao(e, 22345678, 30.0);
     },
     [](Execucao &e) -> Esperado {
         // Each liquidation of 8 digits exceeds the 7-character piece and is reported with the
         // first line's entry.
         return {{pecaLonga(e, u"LIQUIDAÇÃO"_s, u"12345678"_s, 7), pecaLonga(e, u"LIQUIDAÇÃO"_s, u"22345678"_s, 7)},
                 {}};
     }},
    {"LiquidationsWithinTheirWidthStayApart",
     [](Execucao &e) {
         linhaLiquidacao(e, 1234567, 70.0);
         linhaLiquidacao(e, 2234567, 30.0);
     },
     [](Execucao &e) -> Esperado {
         // Liquidations 1234567 and 2234567 of the same document stay two records with their own
         // values, 70,00 and 30,00.
         Lancamento l{u"999800000"_s, u"0000000000070,00"_s, u"20190201000047111234567F"_s, u"08"_s};
         l.ano = u"2019"_s;
         l.codlo = u"02010"_s;
         l.ndoc = u"0004711"_s;
         Lancamento m = l;
         m.valor = u"0000000000030,00"_s;
         m.conta = u"20190201000047112234567F"_s;
         return {{}, {e.registro(l), e.registro(m)}};
     }},
    {"BankStoredWithOneDigitIsPaddedAsTheBankFilesPadIt",
     [](Execucao &e) {
         contaBancaria(e, u"'1'"_s, u"'1234-5'"_s);
         e.linha({{u"BALCO"_s, "111110200"}, {u"CONTA"_s, "70001-1"}});
     },
     [](Execucao &e) -> Esperado {
         // Bank '1' is written as 001 and agency 1234-5 as its digits 012345 in the six-character
         // piece.
         return {{}, {e.registro({u"111110200"_s, u"0000000000010,00"_s, u"00101234500000007000111F"_s, u"05"_s})}};
     }},
    {"BankWithLeadingZeroBeyondItsWidthKeepsItsDigits",
     [](Execucao &e) {
         // Widens BANCO so that a four-character '0341' can be stored. The code then keeps 341,
         // dropping only the leading zero to fit the three-character piece.
         e.inst.executa(u"ALTER TABLE DESCON ALTER BANCO TYPE VARCHAR(5)"_s);
         contaBancaria(e, u"'0341'"_s, u"'1234-5'"_s);
         e.linha({{u"BALCO"_s, "111110200"}, {u"CONTA"_s, "70001-1"}});
     },
     [](Execucao &e) -> Esperado {
         return {{}, {e.registro({u"111110200"_s, u"0000000000010,00"_s, u"34101234500000007000111F"_s, u"05"_s})}};
     }},
    {"BankAndAgencyLongerThanTheirWidthsAreRejected",
     [](Execucao &e) {
         e.inst.executa(u"ALTER TABLE DESCON ALTER BANCO TYPE VARCHAR(5)"_s);
         e.inst.executa(u"ALTER TABLE DESCON ALTER AGENCIA TYPE VARCHAR(10)"_s);
         contaBancaria(e, u"'1234'"_s, u"'123456-7'"_s);
         e.linha({{u"BALCO"_s, "111110200"}, {u"CONTA"_s, "70001-1"}});
     },
     [](Execucao &e) -> Esperado {
         // Bank 1234 exceeds 3 and agency digits 1234567 exceed 6. Each gets its row, bank first.
         return {{pecaLonga(e, u"BANCO"_s, u"1234"_s, 3), pecaLonga(e, u"AGÊNCIA"_s, u"1234567"_s, 6)}, {}};
     }},
    {"ProgrammesAndActionsStoredShortStayTwoCodes",
     [](Execucao &e) {
         linhaPrograma(e, "2019", "1", "2001", 300.0);
         linhaPrograma(e, "2019", "12", "001", 500.0);
     },
     [](Execucao &e) -> Esperado {
         // Programme "1" pads to 0001, and programme "12" with action "001" pads to 0012 and 0001.
         // The two lines stay two distinct codes and records.
         return {{},
                 {e.registro({u"999010000"_s, u"0000000000300,00"_s, u"201900012001"_s, u"10"_s}),
                  e.registro({u"999010000"_s, u"0000000000500,00"_s, u"201900120001"_s, u"10"_s})}};
     }},
    {"LongestProgrammeAndActionFillTheirPieces",
     [](Execucao &e) { linhaPrograma(e, "2019", "9999", "9999", 10.0); },
     [](Execucao &e) -> Esperado {
         return {{}, {e.registro({u"999010000"_s, u"0000000000010,00"_s, u"201999999999"_s, u"10"_s})}};
     }},
    {"CompetenceYearOfTwoDigitsIsRejected",
     [](Execucao &e) { linhaPrograma(e, "19", "0001", "2001", 10.0); },
     [](Execucao &e) -> Esperado { return {{anoCurto(e, u"EXERCÍCIO DE COMPETÊNCIA"_s)}, {}}; }},
    {"DocumentYearOfTwoDigitsIsRejectedBeforeItMovesTheLiquidationCode",
     [](Execucao &e) {
         // Year "19" is rejected before it would shorten the code and move the liquidation two
         // places left.
         e.linha({{u"BALCO"_s, "999800000"}, {u"ANO_DOC"_s, "19"}, {u"CODLO"_s, "0201001"}, {u"NDOC"_s, "4711"},
                  {u"NUMLIQ"_s, fb::Value(std::int64_t(1))}, {u"ISF"_s, "F"}});
     },
     [](Execucao &e) -> Esperado { return {{anoCurto(e, u"ANO DO DOCUMENTO"_s)}, {}}; }},
    {"LongestLiquidationCodeIsWrittenWhole",
     [](Execucao &e) {
         e.linha({{u"BALCO"_s, "999800000"}, {u"ANO_DOC"_s, "2019"}, {u"CODLO"_s, "0201001"},
                  {u"NDOC"_s, "9999999"}, {u"NUMLIQ"_s, fb::Value(std::int64_t(9999999))}, {u"ISF"_s, "F"}});
     },
     [](Execucao &e) -> Esperado {
         // The widest values fill all 24 characters of the liquidation code without any rejection.
         Lancamento l{u"999800000"_s, u"0000000000010,00"_s, u"20190201099999999999999F"_s, u"08"_s};
         l.ano = u"2019"_s;
         l.codlo = u"02010"_s;
         l.ndoc = u"9999999"_s;
         return {{}, {e.registro(l)}};
     }},
    // --- financial journal ---
    {"EntryInBothHalvesOfTheQueryIsWrittenOnce",
     [](Execucao &e) {
         e.linha({{u"BALCO"_s, "622920101"}, {u"IE"_s, fb::Value(std::int64_t(2))}});
         e.linha({{u"BALCO"_s, "622920101"}, {u"IE"_s, fb::Value(std::int64_t(3))}});
     },
     [](Execucao &e) -> Esperado {
         // Kinds 2 and 3 on one entry give one journal record whose fifth field is "1", where a
         // plain line of kind 5 gives "2".
         return {{}, {Registro({{u"201045"_s, 6}, {e.numero8(1), 8}, {u"10032019"_s, 8}, {u"1"_s, 1}, {u"1"_s, 1},
                                {u"HISTÓRICO NÃO INFORMADO"_s, 150}, {u"000000"_s, 6}})}};
     },
     diario, {caixaDiario}},
    {"ReversalMarkNullAndNAreOneEvent",
     [](Execucao &e) {
         e.linha({{u"BALCO"_s, "622920101"}, {u"ESTORNO"_s, fb::Value()}});
         e.linha({{u"BALCO"_s, "622920101"}, {u"ESTORNO"_s, "N"}});
     },
     [](Execucao &e) -> Esperado {
         // A null reversal mark and "N" must share an entry number, hence a single journal record.
         EXPECT_EQ(e.numero(1), e.numero(2));
         return {{}, {e.registroDiario()}};
     },
     diario, {caixaDiario}},
    {"DescriptionIsCleanedBeforeItIsCut",
     [](Execucao &e) { e.linha({{u"BALCO"_s, "622920101"}, {u"DISCRI"_s, u"ABCDEFGH\r\n"_s.repeated(20)}}); },
     [](Execucao &e) -> Esperado { return {{}, {e.registroDiario(u"ABCDEFGH"_s.repeated(20).left(150))}}; },
     diario, {caixaDiario}},
    // --- budget opening ---
    {"AllocationWhoseUnitIsNotRegisteredIsRejected",
     [](Execucao &e) {
         // Copies allocation 1 as allocation 50 with the unregistered unit 0999001 and 100
         // allotted. The case then runs the budget opening (month 0) on box 3.
         e.inst.executa(u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
                        "GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, DOTAC, EXTRA) SELECT 50, EMPRESA, '0999001', "
                        "FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, "
                        "VINCODIGO, 100, EXTRA FROM DESDIS WHERE FICHA = 1"_s);
     },
     [](Execucao &) -> Esperado {
         return {{u"DOTACAO|UNIDADE ORÇAMENTÁRIA: 0999001|UNIDADE ORÇAMENTÁRIA DA DOTAÇÃO INEXISTENTE NO CADASTRO DE "
                  "UNIDADES"_s},
                 {}};
     },
     dotacao, {caixaDotacao}, orcamento},
};

// Lets googletest print a case by its name instead of its bytes.
void PrintTo(const Caso &caso, std::ostream *out)
{
    *out << caso.nome;
}

class LinhasRejeitadas : public ::testing::TestWithParam<Caso> {};

TEST_P(LinhasRejeitadas, fileCarriesTheLineOnceAndWholeOrRejectsItWithItsReason)
{
    // A fresh `Execucao` per case, so no line, account or altered column leaks into another case.
    const Caso &caso = GetParam();
    Execucao e;
    caso.prepara(e);
    e.roda(caso.mes, caso.caixas, caso.consolidado);

    // Expectations are built after the run, since error texts and records need the entry numbers
    // the generation assigned.
    const Esperado esperado = caso.espera(e);
    // Compared as one text each, so that a failure shows the records.
    const auto texto = [](const QStringList &linhas) { return linhas.join(u'\n').toStdString(); };
    EXPECT_EQ(texto(ErrosRegistrados(*e.inst.modulo)), texto(esperado.erros));
    // A case with errors expects no file at all; otherwise the exact records, in order.
    if (esperado.erros.isEmpty())
        EXPECT_EQ(texto(LinhasArquivo(e.caminho(caso.arquivo))), texto(esperado.registros));
    else
        EXPECT_FALSE(QFileInfo::exists(e.caminho(caso.arquivo))) << "a rejected file is deleted after listing";
}

// Each case's name becomes its test name, so names must be unique and contain only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, LinhasRejeitadas, ::testing::ValuesIn(casos),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
