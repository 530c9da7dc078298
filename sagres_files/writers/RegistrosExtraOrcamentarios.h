#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <QString>
#include <functional>
#include <vector>

struct ValoresExecucao;
class LinhaConsulta;
class TDM_GeraArquivoTXT;

// The extra-budget files of revenue and expense share their two layouts: the
// entry (601 characters) and its reversal (305 characters). Numbers there are
// zeros on the left (one too long for its field rejects the row, never cut),
// free texts sit on the right.

namespace extra {

/// An amount with its sign (2 decimals), zeros on the left.
CampoRegistro ValorComSinal(int largura, const QString &coluna);

/// The column names one file gives the shared fields.
struct ColunasExtra {
    QString numero;    ///< the entry's number
    QString data;      ///< the entry's date
    QString valor;     ///< the amount
    QString historico; ///< the free text
};

/// Whether a row's number would name another entry too: it is then written
/// blank (the writer's checks reject the row). Empty: never.
using NumeroAlheio = std::function<bool(const LinhaConsulta &, TDM_GeraArquivoTXT &)>;

/// The entry record: unit (CODAUDESP), number, court account, date,
/// CPF/CNPJ, source, bank account, agency, bank, account kind, amount, text
/// and the court code (COD_TCE), then the terminator.
std::vector<CampoRegistro> CamposLancamento(const ColunasExtra &colunas, NumeroAlheio alheio = {});

/// The reversal record: `unidade`, the reversed entry's number, the
/// reversal's number (NUMESTORNO), date, amount and text, then the terminator.
std::vector<CampoRegistro> CamposEstorno(CampoRegistro unidade, const ColunasExtra &colunas);

/// A row named by its allocation: "FICHA: " + FICHA.
QString IdFicha(const LinhaConsulta &linha, TDM_GeraArquivoTXT &modulo);
/// A row named by its allocation's account (BALCO), or by the allocation
/// when it has none.
QString IdConta(const LinhaConsulta &linha, TDM_GeraArquivoTXT &modulo);

/// The gate of an extra-budget file: closed while the count `contagem`
/// builds for the run (allocations exported without their court code) is 1
/// or more. Its warning names the `relacao` ("Receita", "Despesa") and ends
/// with `fecho`.
BloqueioArquivo BloqueioSemRelacionamento(std::function<ConsultaSQL(const ValoresExecucao &)> contagem,
                                          const QString &relacao, const QString &fecho, QString erro,
                                          QString solucao);

} // namespace extra
