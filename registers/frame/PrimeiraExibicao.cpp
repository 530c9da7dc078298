/*
 * Defers an action until a widget is first shown, through a one-shot event filter owned by that
 * widget.
 */
#include "registers/frame/PrimeiraExibicao.h"

#include "core/errors/Aplicacao.h"

#include <QEvent>
#include <QWidget>

namespace {

/// Watches its parent for the first show, runs the action once and goes.
class VigiaExibicao : public QObject {
public:
    VigiaExibicao(QWidget &tela, std::function<void()> acao) : QObject(&tela), m_acao(std::move(acao))
    {
        tela.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Show && m_acao) {
            watched->removeEventFilter(this);
            const std::function<void()> acao = std::move(m_acao);
            // The action is moved out before it runs, so a second Show that reaches the filter
            // before deleteLater takes effect finds it empty.
            m_acao = nullptr;
            deleteLater();
            Protegido(acao);
        }
        // The show event always goes on to the widget.
        return false;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

void AoMostrarPrimeiraVez(QWidget &tela, std::function<void()> acao)
{
    new VigiaExibicao(tela, std::move(acao));
}
