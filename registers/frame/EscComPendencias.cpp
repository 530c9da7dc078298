#include "registers/frame/EscComPendencias.h"

#include "core/errors/Aplicacao.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Interaction.h"

#include <QDialog>
#include <QKeyEvent>

const char16_t *const PerguntaSairSemSalvar = u"Deseja Realmente Sair sem Salvar as Alterações?";

bool HaPendencias(const data::DataSet &dados)
{
    return dados.isActive()
           && (dados.state() == data::DataSetState::Edit || dados.state() == data::DataSetState::Insert
               || dados.changeCount() > 0);
}

namespace {

/// Watches the Esc that reaches the screen (the keys its controls leave).
class VigiaEsc : public QObject {
public:
    VigiaEsc(QDialog &tela, std::function<bool()> pendente) : QObject(&tela), m_pendente(std::move(pendente))
    {
        tela.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() != Qt::Key_Escape || tecla->modifiers() != Qt::NoModifier)
            return false;
        bool pendente = false;
        Protegido([this, &pendente] { pendente = m_pendente(); });
        if (!pendente)
            return false;
        const ui::Answer resposta = ui::Interaction::current().message(
            ui::MessageKind::Confirmation, QString(), QString::fromUtf16(PerguntaSairSemSalvar), ui::Buttons::YesNo,
            static_cast<QWidget *>(parent()));
        return resposta != ui::Answer::Yes;
    }

private:
    std::function<bool()> m_pendente;
};

} // namespace

void PerguntaAntesDeDescartar(QDialog &tela, std::function<bool()> pendente)
{
    new VigiaEsc(tela, std::move(pendente));
}
