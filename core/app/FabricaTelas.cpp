/*
 * Keeps a map from a screen's name to the function that builds it, and Cria hands each new widget
 * to the caller through a unique_ptr. Names are compared exactly.
 */
#include "core/app/FabricaTelas.h"

#include <QWidget>
#include <stdexcept>

void FabricaTelas::Registra(const QString &tela, Criador criador)
{
    // A second registration under the same name replaces the first builder.
    m_criadores[tela] = std::move(criador);
}

bool FabricaTelas::Registrada(const QString &tela) const
{
    return m_criadores.count(tela) != 0;
}

std::unique_ptr<QWidget> FabricaTelas::Cria(const QString &tela, QWidget *principal) const
{
    const auto criador = m_criadores.find(tela);
    if (criador == m_criadores.end())
        throw std::logic_error(QStringLiteral(u"Tela não registrada: %1").arg(tela).toStdString());
    return std::unique_ptr<QWidget>(criador->second(principal));
}

FabricaTelas &FabricaTelas::Programa()
{
    static FabricaTelas programa;
    return programa;
}
