/*
 * Builds the field descriptors of the expense records. Each one has a width plus either a
 * FormatoCampo and a column, or a lambda that computes the text from the row and the run module.
 * The skeleton later pads each field, checks whether it is too long and writes it. chamado
 * attaches the name and the solution shown in the error log, exigido makes a NULL column reject
 * the row, and cortado marks the codes the header says are cut. The file also holds the shared
 * budget-unit check and the period filter for the writers' queries.
 */
#include "sagres_files/writers/CamposDespesa.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"

namespace campos {

namespace {
using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;
} // namespace

CampoRegistro UnidadeGestora(const QString &coluna)
{
    return {6, FormatoCampo::UnidadeGestora, coluna};
}

CampoRegistro Exercicio()
{
    // Reads the run's exercise from the module's values, not from the row, so every record carries
    // the same year.
    return {4, [](Linha, Modulo m) { return m.Valores.exercicio; }};
}

CampoRegistro Ano(const QString &coluna)
{
    return {4, [coluna](Linha l, Modulo) {
                const QDate data = l.data(coluna);
                // A NULL or invalid date gives an empty text, and the field is written blank; a
                // year 987 is padded to "0987".
                return data.isValid() ? QString::number(data.year()).rightJustified(4, u'0') : QString();
            }};
}

CampoRegistro Numero(const QString &coluna, int largura)
{
    return {largura, FormatoCampo::Numero, coluna};
}

CampoRegistro UnidadeOrcamentaria()
{
    // The one code marked to be cut: 0202001 in a 5-wide field goes as 02020 instead of rejecting
    // the row.
    return CampoRegistro(5, FormatoCampo::Numero, QStringLiteral("UNIDADE")).cortado();
}

QString TextoEmpenho(const QString &numero, Modulo modulo)
{
    // The run's commitment format is applied first, and the result is then fixed to 7 characters.
    return NumeroTamanhoFixo(TDM_GeraArquivoTXT::FormatarNumeroEmpenho(numero, modulo.Valores.formatoEmpenho), 7);
}

QString SolucaoEmpenho()
{
    return QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
}

CampoRegistro Empenho(const QString &coluna, const QString &nome)
{
    // Only the commitment's own column NEMPG gets the correction text and the requirement. Any
    // other column gets just the name given.
    CampoRegistro campo = CampoRegistro(7, [coluna](Linha l, Modulo m) { return TextoEmpenho(l.texto(coluna), m); })
                              .chamado(nome, coluna == QStringLiteral("NEMPG") ? SolucaoEmpenho() : QString());
    // With the requirement set, the skeleton tests NEMPG for emptiness before this lambda runs. An
    // empty NEMPG then rejects the row and the field is written blank.
    return coluna == QStringLiteral("NEMPG") ? ExigeEmpenho(std::move(campo)) : campo;
}

QString ChaveEmpenho(Linha l, Modulo)
{
    // A commitment with no number is named by its key: NEMPG NULL with PKEMP 42 gives "EMPENHO SEM
    // NÚMERO, PKEMP: 42".
    if (l.vazio(QStringLiteral("NEMPG")))
        return QStringLiteral("EMPENHO SEM NÚMERO, PKEMP: ") + l.texto(QStringLiteral("PKEMP"));
    return QStringLiteral("EMPENHO: ") + l.texto(QStringLiteral("NEMPG"));
}

QString IdEmpenho(Linha l, Modulo m)
{
    // Unlike ChaveEmpenho, a numbered commitment is named by NEMPG alone, without the "EMPENHO: "
    // prefix.
    return l.vazio(QStringLiteral("NEMPG")) ? ChaveEmpenho(l, m) : l.texto(QStringLiteral("NEMPG"));
}

CampoRegistro ExigeEmpenho(CampoRegistro campo, CampoRegistro::Calculo id)
{
    // The required column is always NEMPG, whatever column the field itself reads.
    return std::move(campo).exigido(QStringLiteral("NEMPG"), std::move(id),
                                    QStringLiteral("NÚMERO DO EMPENHO NÃO INFORMADO"), SolucaoEmpenho());
}

CampoRegistro Valor(const QString &coluna, int largura)
{
    return CampoRegistro(largura, FormatoCampo::Valor, coluna).chamado(QStringLiteral("VALOR"));
}

QString TextoValorSemSinal(const text::Decimal &valor, int largura)
{
    // Two decimal places, with no sign handling, unlike Valor, which goes through
    // NumeroSinalTamanhoFixo.
    return NumeroTamanhoFixo(FormataDecimal(valor, 2), largura);
}

CampoRegistro ValorSemSinal(const QString &coluna, int largura)
{
    // The width is captured so that the lambda pads to the same width the field declares.
    return CampoRegistro(largura,
                         [coluna, largura](Linha l, Modulo) { return TextoValorSemSinal(l.decimal(coluna), largura); })
        .chamado(QStringLiteral("VALOR"));
}

CampoRegistro Data(const QString &coluna)
{
    return {8, FormatoCampo::Data, coluna};
}

CampoRegistro Texto(const QString &coluna, int largura)
{
    return {largura, FormatoCampo::Texto, coluna};
}

CampoRegistro Fixo(const QString &texto)
{
    return {int(texto.size()), FormatoCampo::Fixo, texto};
}

CampoRegistro Terminador()
{
    return {6, FormatoCampo::Terminador};
}

QString TextoLimpo(const QString &texto)
{
    return LimpaTexto(TiraQuebras(RemoveAcentos(texto)));
}

std::vector<CampoRegistro> RegistroAnulacao(CampoRegistro ano, const QString &colunaData)
{
    // Widths 6+4+5+7+7+8+16+120+1+6 add up to the 180 characters of the record; the order of this
    // list is the order in the file.
    return {UnidadeGestora(),
            std::move(ano),
            UnidadeOrcamentaria(),
            Numero(QStringLiteral("NUMEST"), 7).chamado(QStringLiteral("NÚMERO DO EMPENHO ANULADO"), SolucaoEmpenho()),
            Empenho(),
            Data(colunaData),
            ValorSemSinal(QStringLiteral("VADEM")),
            CampoRegistro(120, [](Linha l, Modulo) {
                // Cut to 120 here, after cleaning, and an empty result is replaced so the history
                // is never blank.
                const QString historico = TextoLimpo(l.texto(QStringLiteral("PRODU"))).left(120);
                return historico.isEmpty() ? QStringLiteral("NAO INFORMADO") : historico;
            }).cortado(),
            {1, [](Linha l, Modulo) {
                 return DataValida(l.data(QStringLiteral("DTLIQ"))) ? QStringLiteral("S") : QStringLiteral("N");
             }},
            Terminador()};
}

VerificacaoLinha UnidadeInexistente()
{
    return {[](Linha l, Modulo) { return l.vazio(QStringLiteral("UNIDADE")); },
            [](Linha l, Modulo) { return QStringLiteral("UNIDADE ORÇAMENTÁRIA: ") + l.texto(QStringLiteral("CODLO")); },
            QStringLiteral("UNIDADE ORÇAMENTÁRIA DO EMPENHO INEXISTENTE NO CADASTRO DE UNIDADES"),
            QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA")};
}

QString SolucaoSubelemento()
{
    return QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO SAGRES > RELACIONAMENTO DOS SUBELEMENTOS DE DESPESA");
}

CampoRegistro Formatado(int largura, const QString &coluna, QString (*formata)(const QString &, int))
{
    // The width and the formatting function are captured by value, so the field outlives the call
    // that built it.
    return {largura, [=](Linha l, Modulo) { return formata(l.texto(coluna), largura); }};
}

QString TextoADireita(const QString &texto, int largura)
{
    // The cleaned text is padded with blanks on the left to the width.
    return EspacosEsquerda(largura, LimpaTexto(texto));
}

} // namespace campos

#include "sagres_files/run/ValoresExecucao.h"

namespace campos {

ConsultaSQL FiltroPeriodo(const ValoresExecucao &valores, const QString &coluna, const QString &abertura)
{
    // The period dates are passed as values of the ConsultaSQL, not written into the text: column
    // DTEMP yields "   AND (DTEMP >= " start " AND DTEMP <= " end ")".
    return ConsultaSQL(abertura + QStringLiteral("(") + coluna + QStringLiteral(" >= "))
        .valor(valores.dataInicial())
        .texto(QStringLiteral(" AND ") + coluna + QStringLiteral(" <= "))
        .valor(valores.dataFinal())
        .texto(QStringLiteral(")"));
}

} // namespace campos
