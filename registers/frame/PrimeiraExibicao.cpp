#include "registers/frame/PrimeiraExibicao.h"

#include "core/errors/Aplicacao.h"

#include <QEvent>
#include <QWidget>

namespace {

class PrimeiraExibicao : public QObject {
public:
    PrimeiraExibicao(QWidget &tela, std::function<void()> acao) : QObject(&tela), m_acao(std::move(acao))
    {
        tela.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            Protegido(m_acao);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_acao;
};

} // namespace

void AoMostrarPelaPrimeiraVez(QWidget &tela, std::function<void()> acao)
{
    new PrimeiraExibicao(tela, std::move(acao));
}
