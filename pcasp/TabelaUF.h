#pragma once

#include "pcasp/TPCASPUF.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

/// A value per state, as the translation's per-state tables hold them: some
/// states named with their own value and one value for all other states.
/// A code outside the 27 states (an entity row with a misspelt state) takes
/// the value of all other states too, so a lookup never falls outside the table.
template <typename T>
class TabelaUF {
public:
    TabelaUF(T demaisEstados, std::initializer_list<std::pair<TPCASPUF, T>> valores)
        : m_demaisEstados(std::move(demaisEstados))
    {
        for (const auto &[uf, valor] : valores)
            m_valores[static_cast<int>(uf)] = valor;
    }

    const T &valor(std::optional<TPCASPUF> uf) const
    {
        if (uf && m_valores[static_cast<int>(*uf)])
            return *m_valores[static_cast<int>(*uf)];
        return m_demaisEstados;
    }
    const T &valor(const QString &sigla) const { return valor(UfIndex(sigla)); }

private:
    std::array<std::optional<T>, QuantidadeUFs> m_valores;
    T m_demaisEstados;
};
