#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <QString>
#include <vector>

// Fields shared by the expense files (commitments, liquidations, payments,
// retentions), each padded to its width by the skeleton (a number too long
// for it rejects the row, a text is cut), and the checks they share.
namespace campos {

/// The managing-unit code of the row's entity (column "EMPRESA").
CampoRegistro UnidadeGestora(const QString &coluna = QStringLiteral("EMPRESA"));
/// The run's exercise year, 4 characters.
CampoRegistro Exercicio();
/// The year of a date column, 4 characters.
CampoRegistro Ano(const QString &coluna);
/// A number or code, zero-padded on the left.
CampoRegistro Numero(const QString &coluna, int largura);
/// The budget unit (column UNIDADE, the register's unit code): the court's
/// code is its first five characters (0202001 is sent as 02020), so it is
/// the one code cut to its width.
CampoRegistro UnidadeOrcamentaria();
/// A commitment number in the run's format, then zero-padded to 7; `nome`
/// names the field in the error log. The commitment's own number (NEMPG) is
/// a key the court reads: ExigeEmpenho.
CampoRegistro Empenho(const QString &coluna = QStringLiteral("NEMPG"),
                      const QString &nome = QStringLiteral("NÚMERO DO EMPENHO"));
/// Where a commitment is corrected.
QString SolucaoEmpenho();
/// The key the expense files' error log names a row by: "EMPENHO: " + NEMPG;
/// a commitment without number by its key PKEMP.
QString ChaveEmpenho(const LinhaConsulta &linha, TDM_GeraArquivoTXT &modulo);
/// The commitment's number as the commitment files' checks name a row
/// (NEMPG); one without number by its key, as ChaveEmpenho.
QString IdEmpenho(const LinhaConsulta &linha, TDM_GeraArquivoTXT &modulo);
/// The commitment number of a row without one (NEMPG NULL) is not sent as
/// zeros: the row is rejected, named by `id`.
CampoRegistro ExigeEmpenho(CampoRegistro campo, CampoRegistro::Calculo id = ChaveEmpenho);
/// An amount with its sign kept.
CampoRegistro Valor(const QString &coluna, int largura = 16);
/// An amount written without sign.
CampoRegistro ValorSemSinal(const QString &coluna, int largura = 16);
CampoRegistro Data(const QString &coluna);
CampoRegistro Texto(const QString &coluna, int largura);
CampoRegistro Fixo(const QString &texto);
CampoRegistro Terminador();
/// The record of a commitment's cancellation (180 characters): entity, `ano`,
/// UNIDADE, the cancelled commitment NUMEST, its own NEMPG and date
/// (`colunaData`), VADEM without sign, PRODU cut to 120, "S" or "N" as DTLIQ
/// is a date or not, terminator.
std::vector<CampoRegistro> RegistroAnulacao(CampoRegistro ano, const QString &colunaData);
/// A field made by `formata` from the text of the column (a number or code
/// unless marked as text).
CampoRegistro Formatado(int largura, const QString &coluna, QString (*formata)(const QString &, int));

/// Rejects a row whose budget unit is missing from the register: the query's
/// UNIDADE (the TABUNIDADE code) is empty, and the record would carry "00000".
/// The error names the unit's code, the query's CODLO.
VerificacaoLinha UnidadeInexistente();

/// The solution of every check that finds a nature without its court
/// sub-element: where the sub-element is related.
QString SolucaoSubelemento();

/// A cleaned text aligned to the right of its field (blanks before it).
QString TextoADireita(const QString &texto, int largura);

/// The commitment number as the run's format writes it (7 characters).
QString TextoEmpenho(const QString &numero, TDM_GeraArquivoTXT &modulo);
/// An amount without sign, zero-padded to the width.
QString TextoValorSemSinal(const text::Decimal &valor, int largura);
/// A free text without accents and line breaks, cleaned.
QString TextoLimpo(const QString &texto);

} // namespace campos

class ConsultaSQL;
struct ValoresExecucao;

namespace campos {
/// "<abertura>(<coluna> >= start AND <coluna> <= end)" with the run's period
/// dates bound.
ConsultaSQL FiltroPeriodo(const ValoresExecucao &valores, const QString &coluna,
                          const QString &abertura = QStringLiteral("   AND "));
} // namespace campos
