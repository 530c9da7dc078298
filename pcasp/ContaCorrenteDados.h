#pragma once

#include <QString>
#include <QStringList>
#include <climits>
#include <optional>
#include <variant>
#include <vector>

// The conta-corrente catalogue is held as data: per state a list of rows, per
// row (a conta-corrente type) its parts, per part its texts by exercise.
// CatalogoContaCorrente reads these rows; each state's rows are written in a
// function of their own (catalogo/ContaCorrenteEstados.h).

/// What a part gives: the key column names for part "A", an SQL text for the others.
using ValorContaCorrente = std::variant<QString, QStringList>;

/// Stands, inside a text, for the service's resource-source expression (which
/// the service sets for MG entities only); replaced when the text is handed out.
inline const QString MarcadorFiltroFonte = QStringLiteral("/*FILTRO_FONTE*/");

/// The exercises for which a text holds. The ranges read the exercise as an
/// integer (so an exercise that is not one fails there); the text forms compare
/// the exercise text as it stands and never fail.
struct VigenciaAno {
    enum class Forma { TodosOsAnos, Faixa, ExercicioIgual, ExercicioDiferente };

    Forma forma = Forma::TodosOsAnos;
    int de = INT_MIN;  ///< first exercise of a range
    int ate = INT_MAX; ///< last exercise of a range
    QString exercicio; ///< the text of the text forms

    bool lerAno() const { return forma == Forma::Faixa; }
};

inline VigenciaAno todosOsAnos() { return {}; }
inline VigenciaAno anosAte(int ano) { return {VigenciaAno::Forma::Faixa, INT_MIN, ano, {}}; }
inline VigenciaAno anosDesde(int ano) { return {VigenciaAno::Forma::Faixa, ano, INT_MAX, {}}; }
inline VigenciaAno anosEntre(int de, int ate) { return {VigenciaAno::Forma::Faixa, de, ate, {}}; }
inline VigenciaAno exercicioIgual(const QString &texto)
{
    return {VigenciaAno::Forma::ExercicioIgual, INT_MIN, INT_MAX, texto};
}
inline VigenciaAno exercicioDiferente(const QString &texto)
{
    return {VigenciaAno::Forma::ExercicioDiferente, INT_MIN, INT_MAX, texto};
}

/// One text of a part and the exercises it holds for.
struct VarianteContaCorrente {
    VigenciaAno vigencia;
    ValorContaCorrente valor;
};

/// One part of a row ("A", "S", "G", ...); its variants are tried in order and
/// the first whose exercises include the service's answers.
struct ParteContaCorrente {
    QString nome;
    std::vector<VarianteContaCorrente> variantes;
};

/// The row of one conta-corrente type; a row without a type answers every type
/// (the default row).
struct LinhaContaCorrente {
    std::optional<int> tipo;
    std::vector<ParteContaCorrente> partes;
};

/// When a state's rows read the exercise as an integer, which decides where a
/// non-numeric exercise fails.
enum class LeituraAno {
    NaParte,   ///< only on a part with year variants, once the part has matched
    NaLinha,   ///< on selecting a row with year variants, before its parts are tested
    NaChamada  ///< on every call, before the type is looked at
};

/// The rows of one plan state.
struct EstadoContaCorrente {
    QString uf;
    LeituraAno leitura = LeituraAno::NaParte;
    std::vector<LinhaContaCorrente> linhas;
};

/// A part whose one text holds for every exercise.
inline ParteContaCorrente parteFixa(const QString &nome, ValorContaCorrente valor)
{
    return {nome, {{todosOsAnos(), std::move(valor)}}};
}
