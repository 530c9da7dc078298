#pragma once

#include "pcasp/ContaCorrenteDados.h"

#include <map>
#include <optional>
#include <vector>

// Most states' rows are a table of column names: the key names of part "A"
// and the columns of part "S". A state's rows are written here in that form
// and turned into catalogue rows by linhasDaTabela.

/// One form of a row, as the state's table gives it.
struct FormaTabela {
    int tipo;
    VigenciaAno vigencia;
    /// The key names, separated by commas.
    const char *chaves;
    /// The select list by column names, separated by commas: a bare name X is
    /// CONDIA_TCE.X, a name with a leading "*" the state's expression of that
    /// name; "=" stands for the key names, all bare.
    const char *colunas;
    /// Part "G": nullptr when the row offers none; "~" for the select list
    /// without its aliases; otherwise column names as for `colunas`.
    const char *codigo = nullptr;
};

/// The expressions a state names in its tables, by name (without the "*").
using ExpressoesEstado = std::map<QString, QString>;

/// The financial-surplus indicator most states select: the entry's own, else
/// the account's.
inline const QString ExpressaoISF =
    QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF");

/// Where the parenthesis opened at `abre` of an SQL text closes (quotes
/// skipped); -1 when it never does.
qsizetype fechaParentese(const QString &texto, qsizetype abre);

/// The parts of an SQL text split at each `separador` outside parentheses and
/// quotes, each as written.
QStringList partesForaDeParenteses(const QString &texto, QStringView separador);

/// The items of a select list, split at the commas outside parentheses and
/// quotes, each without its surrounding blanks.
QStringList itensSelecao(const QString &selecao);

/// A select list without the aliases ("AS name") that end its items, ready for
/// a GROUP BY clause.
QString semApelidos(const QString &selecao);

/// The select list of a comma-separated list of column names (see FormaTabela).
QString selecaoDasColunas(const QString &colunas, const QStringList &chaves, const ExpressoesEstado &expressoes);

/// The rows of a table, one per type: consecutive forms of one type become the
/// year variants of its parts. A part whose text is the same in every form
/// holds for every exercise, so it never reads the year.
std::vector<LinhaContaCorrente> linhasDaTabela(const std::vector<FormaTabela> &tabela,
                                               const ExpressoesEstado &expressoes);
