// The creditor and authoriser writers against the demo municipality: which
// creditors and authorisers a run sends, the document and type of a
// creditor, the checks.
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include "sagres_files/writers/EscritoresPessoas.h"


using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// Fixture for the creditor and authoriser writers, registered once in the constructor for every
// test.
class Pessoas : public ::testing::Test {
protected:
    Pessoas()
    {
        Registra(inst, EscritorFornecedores);
        Registra(inst, EscritorOrdenador);
    }
    /// A creditor registered on the given date.
    void fornecedor(int codif, const QString &insmf, const QString &nome, const QDate &cadastro)
    {
        // Inserts or updates the creditor keyed by CODIF. Null strings are bound as SQL NULL, and
        // the same date is used as both the registration date and the insertion date.
        inst.executa(u"UPDATE OR INSERT INTO DESFOR (CODIF, INSMF, NOME, DTCAD, DT_INSERIR) VALUES (?, ?, ?, ?, ?)"_s,
                     {fb::Value(codif), insmf.isNull() ? fb::Value() : fb::Value(insmf),
                      nome.isNull() ? fb::Value() : fb::Value(nome), fb::Value(cadastro), fb::Value(cadastro)});
    }
    // A monthly run; preenche receives indices 32 and 33 before generation.
    void rodaMes(int indiceMes)
    {
        inst.escolheMes(indiceMes);
        inst.preenche({32, 33});
        inst.modulo->_Gerar();
    }
    // A daily run: it sets the date text, ticks the daily box, and passes the same text to
    // _ChDiario before generating.
    void rodaDia(const QString &dia)
    {
        inst.tela->data.defineTexto(dia);
        inst.tela->checkdiario.defineMarcado(true);
        inst.modulo->_ChDiario(inst.tela->data.texto());
        inst.preenche({32, 33});
        inst.modulo->_Gerar();
    }
    QStringList linhas(const QString &nome) const
    {
        return LinhasArquivo(inst.saida() + inst.modulo->Valores.prefixoNome + nome);
    }
    /// The documents (field 2) of the creditors' file.
    QStringList documentos() const
    {
        QStringList docs;
        for (const QString &l : linhas(u"Fornecedores.txt"_s))
            docs << l.mid(6, 14);
        return docs;
    }

    InstalacaoGeracao inst;
};

} // namespace

TEST_F(Pessoas, aMonthlyRunSendsTheCreditorsRegisteredInTheWholeMonth)
{
    fornecedor(101, u"111.444.777-35"_s, u"PRIMEIRO"_s, QDate(2019, 3, 1));
    fornecedor(102, u"22233344405"_s, u"QUINZE"_s, QDate(2019, 3, 15));
    fornecedor(103, u"11.222.333/0001-81"_s, u"ULTIMO"_s, QDate(2019, 3, 31));
    // Registered on 1 April, so the March run leaves this creditor out. The first and last days of
    // March are both included.
    fornecedor(104, u"333.444.555-66"_s, u"ABRIL"_s, QDate(2019, 4, 1));
    rodaMes(3);
    const QStringList registros = linhas(u"Fornecedores.txt"_s);
    ASSERT_EQ(registros.size(), 5) << "three of the test, two of the demo"
;
    EXPECT_TRUE(registros.contains(Registro({{u"201045"_s, 6}, {u"00011144477735"_s, 14}, {u"PRIMEIRO"_s, 80},
                                             {u"1"_s, 1}, {u"000000"_s, 6}})));
    EXPECT_TRUE(registros.contains(Registro({{u"201045"_s, 6}, {u"00022233344405"_s, 14}, {u"QUINZE"_s, 80},
                                             {u"1"_s, 1}, {u"000000"_s, 6}})))
        << "a CPF typed without punctuation";
    // A 14-digit document is type 2. The 11-digit CPFs are padded to 14 with leading zeros and are
    // type 1.
    EXPECT_TRUE(registros.contains(Registro({{u"201045"_s, 6}, {u"11222333000181"_s, 14}, {u"ULTIMO"_s, 80},
                                             {u"2"_s, 1}, {u"000000"_s, 6}})));
    // 107 = 6 + 14 + 80 + 1 + 6.
    for (const QString &r : registros)
        EXPECT_EQ(r.size(), 107);
}

TEST_F(Pessoas, dailyRunsSendTheirDayAndTheSecondOfJanuaryEverythingUpToIt)
{
    fornecedor(101, u"111.444.777-35"_s, u"DE 2018"_s, QDate(2018, 6, 1));
    fornecedor(102, u"222.333.444-05"_s, u"DO DIA 3"_s, QDate(2019, 1, 3));
    // The 2 January run also sends creditors registered before it, such as the 2018 one. The 3
    // January run sends only that day's creditor.
    rodaDia(u"02/01/2019"_s);
    EXPECT_TRUE(documentos().contains(u"00011144477735"_s));
    EXPECT_FALSE(documentos().contains(u"00022233344405"_s));
    rodaDia(u"03/01/2019"_s);
    EXPECT_EQ(documentos(), QStringList{u"00022233344405"_s});
}

TEST_F(Pessoas, theCreditorsTypeFollowsTheCountOfDigitsWhateverThePunctuation)
{
    // One creditor per case. An empty erro means the row must not be logged as rejected.
    struct Caso {
        const char *insmf;
        const char *nome;
        QString erro; ///< the logged error, empty: accepted
    };
    const Caso casos[] = {
        {"11144477735", "CPF SEM PONTOS", {}},
        {"111.444.777-35", "CPF COM PONTOS", {}},
        {"11222333000181", "CNPJ SEM PONTOS", {}},
        {"123.456.789-012", "FRAGMENTO", u"CPF/CNPJ DO FORNECEDOR INVALIDO"_s},
        {"", "SEM DOCUMENTO", u"CPF/CNPJ DO FORNECEDOR INVALIDO"_s},
        {"111.444.777-35", "", u"NOME DO FORNECEDOR INVALIDO"_s},
    };
    // CODIF numbers start at 200 in case order. The checking loop restarts the count at 200 to
    // find each row's key.
    int codif = 200;
    for (const Caso &c : casos)
        fornecedor(codif++, QString::fromUtf8(c.insmf), QString::fromUtf8(c.nome), QDate(2019, 3, 10));
    rodaMes(3);
    // A rejected row deletes the file: the table reads the error log.
    const QStringList erros = ErrosRegistrados(*inst.modulo);
    codif = 200;
    for (const Caso &c : casos) {
        const QString id = QString::number(codif++);
        // Matches the exact log line kind|code|text. For accepted cases the text is empty, so the
        // line must be absent.
        const bool rejeitado = erros.contains(u"FORNECEDORES|"_s + id + u'|' + c.erro);
        EXPECT_EQ(rejeitado, !c.erro.isEmpty()) << c.nome << " " << erros.join(u';').toStdString();
    }
}

TEST_F(Pessoas, anAuthoriserIsSentWhenTheirTermOverlapsTheMonth)
{
    inst.executa(u"DELETE FROM TCEPB_ORDENADOR"_s);
    // An invalid end date is stored as NULL, which means an open term.
    const auto ordenador = [&](const char *cpf, const char *nome, QDate inicio, QDate fim) {
        inst.executa(u"INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO, DTPRESTACAO_FIM) VALUES (?, '1', ?, ?, ?)"_s,
                     {fb::Value(cpf), fb::Value(nome), fb::Value(inicio), fim.isValid() ? fb::Value(fim) : fb::Value()});
    };
    // Leaving on 15 March and entering on 16 March both overlap March and are sent. Leaving in
    // February and entering in April do not overlap it.
    ordenador("11144477735", "SAI NO DIA 15", QDate(2019, 1, 1), QDate(2019, 3, 15));
    ordenador("22233344405", "ENTRA NO DIA 16", QDate(2019, 3, 16), QDate());
    ordenador("33344455566", "SAIU EM FEVEREIRO", QDate(2019, 1, 1), QDate(2019, 2, 28));
    ordenador("44455566677", "ENTRA EM ABRIL", QDate(2019, 4, 1), QDate());
    rodaMes(3);
    const QStringList registros = linhas(u"Ordenador.txt"_s);
    EXPECT_EQ(registros.size(), 2);
    EXPECT_TRUE(registros.contains(
        Registro({{u"201045"_s, 6}, {u"11144477735"_s, 11}, {u"SAI NO DIA 15"_s, 50}, {u"000000"_s, 6}})));
    EXPECT_TRUE(registros.contains(
        Registro({{u"201045"_s, 6}, {u"22233344405"_s, 11}, {u"ENTRA NO DIA 16"_s, 50}, {u"000000"_s, 6}})));
    // 73 = 6 + 11 + 50 + 6.
    for (const QString &r : registros)
        EXPECT_EQ(r.size(), 73);
}
