#pragma once

#include "platform/report/Definition.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

/// What the designer edits, without widgets: a definition, the selected
/// element and the undo and redo histories. Every change is one undo step.
/// Positions and sizes snap to the grid (millimetres).
class ModeloDesigner {
public:
    static constexpr double grade = 1.0;

    explicit ModeloDesigner(report::Definition definicao);

    const report::Definition &definicao() const { return m_definicao; }

    /// The bands in page order: page header, title, group headers, detail,
    /// group footers, summary, page footer.
    int bandas() const;
    QString nomeBanda(int banda) const;
    const report::Band &banda(int banda) const;
    /// The detail band's index.
    int bandaDetalhe() const;

    struct Selecao {
        int banda = -1;
        int elemento = -1;
        bool operator==(const Selecao &) const = default;
    };
    const Selecao &selecao() const { return m_selecao; }
    void seleciona(Selecao selecao);
    /// The selected element; null when none.
    const report::Element *selecionado() const;

    /// A new element of `tipo` at `onde` in `banda`, selected; its field,
    /// when it has one, is `campo`.
    void adiciona(int banda, report::ElementKind tipo, QPointF onde, const QString &campo = QString());
    void move(double dx, double dy);
    void redimensiona(double dLargura, double dAltura);
    void alturaBanda(int banda, double altura);
    void remove();
    /// Changes the selected element through `muda`.
    void altera(const std::function<void(report::Element &)> &muda);
    void alteraPagina(const report::PageSetup &pagina);

    void copia();
    void cola();

    bool podeDesfazer() const { return !m_desfazer.empty(); }
    bool podeRefazer() const { return !m_refazer.empty(); }
    void desfaz();
    void refaz();

    /// Called after every change, undo and redo.
    std::function<void()> mudou;

private:
    report::Band &bandaMutavel(int banda);
    report::Element *elementoMutavel();
    using Historico = std::vector<std::pair<report::Definition, Selecao>>;
    void registra();
    void avisa();
    void volta(Historico &de, Historico &para);

    report::Definition m_definicao;
    Selecao m_selecao;
    std::optional<report::Element> m_copiado;
    Historico m_desfazer, m_refazer;
};
