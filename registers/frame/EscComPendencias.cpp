#include "registers/frame/EscComPendencias.h"

#include "core/errors/Aplicacao.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Interaction.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

const char16_t *const PerguntaSairSemSalvar = u"Deseja Realmente Sair sem Salvar as Alterações?";

bool HaPendencias(const data::DataSet &dados)
{
    return dados.isActive()
           && (dados.state() == data::DataSetState::Edit || dados.state() == data::DataSetState::Insert
               || dados.changeCount() > 0);
}

namespace {

/// Watches the Esc that reaches the screen (the keys its controls leave) and
/// the requests to close its window. The screen's own closing (done(), as its
/// buttons and Esc end it) sends the window no close request, so only a close
/// from outside is asked about here.
class VigiaSaida : public QObject {
public:
    VigiaSaida(QDialog &tela, std::function<bool()> pendente, QAbstractButton *cancelar)
        : QObject(&tela), m_pendente(std::move(pendente)), m_cancelar(cancelar)
    {
        tela.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::Close)
            return recusaFechamento(*event);
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() != Qt::Key_Escape || tecla->modifiers() != Qt::NoModifier)
            return false;
        if (!confirma())
            return true;
        if (m_cancelar && m_cancelar->isEnabled()) {
            m_cancelar->click();
            return true;
        }
        return false; // the screen closes as on its own Esc
    }

private:
    /// Whether the screen may drop what is pending: nothing pending, or Yes.
    bool confirma()
    {
        bool pendente = false;
        Protegido([this, &pendente] { pendente = m_pendente(); });
        return !pendente
               || ui::Interaction::current().message(ui::MessageKind::Confirmation, QString(),
                                                     QString::fromUtf16(PerguntaSairSemSalvar),
                                                     ui::Buttons::YesNoDefaultNo,
                                                     static_cast<QWidget *>(parent()))
                      == ui::Answer::Yes;
    }

    /// A close on No is refused: the window stays with its changes. A hidden
    /// window shows nothing to stay in, so it is not asked about.
    bool recusaFechamento(QEvent &fechamento)
    {
        if (!static_cast<QWidget *>(parent())->isVisible() || confirma())
            return false;
        fechamento.ignore();
        return true;
    }

    std::function<bool()> m_pendente;
    QPointer<QAbstractButton> m_cancelar;
};

} // namespace

void PerguntaAntesDeDescartar(QDialog &tela, std::function<bool()> pendente, QAbstractButton *cancelar)
{
    new VigiaSaida(tela, std::move(pendente), cancelar);
}
