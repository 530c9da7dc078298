#pragma once

#include "platform/fb/Column.h"
#include "platform/fb/Value.h"

#include <QString>
#include <optional>
#include <vector>

/// The complete result of one query: its columns and all its rows, read into
/// memory. The data access hands the translation service one per question;
/// the service keeps no cursor.
class TabelaConsulta {
public:
    TabelaConsulta() = default;
    TabelaConsulta(std::vector<fb::Column> colunas, std::vector<std::vector<fb::Value>> linhas);

    const std::vector<fb::Column> &colunas() const { return m_colunas; }
    int quantidadeLinhas() const { return int(m_linhas.size()); }
    bool vazia() const { return m_linhas.empty(); }

    /// The position of the column labelled `nome`, compared without regard to
    /// letter case; nothing when the query has no such column.
    std::optional<int> coluna(const QString &nome) const;
    /// A value; `linha` and `coluna` must be in range.
    const fb::Value &valor(int linha, int coluna) const;

    /// The value as text: empty for NULL and for a row the query did not
    /// return (so a question without rows reads empty texts).
    QString texto(int linha, int coluna) const;
    /// As texto(linha, coluna) by label; throws std::out_of_range when the
    /// query has no column of that name.
    QString texto(int linha, const QString &nome) const;

private:
    std::vector<fb::Column> m_colunas;
    std::vector<std::vector<fb::Value>> m_linhas;
};
