#pragma once

#include "reports/annexes/Impressao.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QTreeWidget;
class QWidget;
namespace fb {
class Connection;
}

/// Where the reports of a report screen come from and go: the database (the
/// database module's connection unless another is given) and the preview
/// window over the screen (unless replaced, as tests do).
class SaidaRelatorios {
public:
    explicit SaidaRelatorios(QWidget *dono);

    Visualizador Visualiza;
    void UsaConexao(fb::Connection &conexao) { m_conexao = &conexao; }
    fb::Connection &Conexao() const;

private:
    fb::Connection *m_conexao = nullptr;
};

/// The list of reports of a screen (`lstMunicipais`): report style, whole
/// rows, read-only, one item per report (its two columns) with room for a
/// mark beside its name; a click, or Enter,
/// on an item calls `clique` with the item's position, errors going to the
/// application-wide handler.
QTreeWidget *MontaListaRelatorios(QWidget *pai, const QStringList &colunas, const std::vector<int> &larguras,
                                  const std::vector<std::pair<QString, QString>> &itens,
                                  std::function<void(int)> clique);
