#include "core/forms/TFrmFundo.h"

#include "platform/ui/Interaction.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

struct AjusteNivel {
    int intervalo;         ///< milliseconds
    bool iniciaNaAtivacao; ///< else on show
};

// Levels 4 and 5 wait for activation with a shorter timer: by then the
// levels below have already taken the foreground.
constexpr AjusteNivel ajustes[NiveisDeFundo] = {{100, false}, {100, false}, {100, false}, {50, true}, {50, true}};

TFrmFundo *niveis[NiveisDeFundo] = {};

constexpr int resultadoCancelado = 2;

} // namespace

TFrmFundo *FrmFundo(int nivel)
{
    return nivel >= 1 && nivel <= NiveisDeFundo ? niveis[nivel - 1] : nullptr;
}

TFrmFundo::TFrmFundo(int nivel)
    : m_nivel(nivel), m_iniciaNaAtivacao(ajustes[nivel - 1].iniciaNaAtivacao)
{
    setObjectName(nivel == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(nivel));
    niveis[nivel - 1] = this;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowOpacity(200.0 / 255.0);
    setAutoFillBackground(true);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, QColor(83, 83, 83));
    setPalette(cores);
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(ajustes[nivel - 1].intervalo);
    connect(&m_timer, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
    ajustaAreaDeTrabalho();
}

TFrmFundo::~TFrmFundo()
{
    if (niveis[m_nivel - 1] == this)
        niveis[m_nivel - 1] = nullptr;
}

void TFrmFundo::ajustaAreaDeTrabalho()
{
    // The backdrop starts at the screen's origin even when the work area does
    // not (a taskbar at the top), and reaches the work area's far edges.
    const QScreen *tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    QRect area = tela->availableGeometry();
    if (area.isEmpty())
        area = tela->geometry();
    setGeometry(0, 0, area.x() + area.width(), area.y() + area.height());
}

void TFrmFundo::reject()
{
    done(resultadoCancelado);
}

void TFrmFundo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_iniciaNaAtivacao)
        m_timer.start();
}

bool TFrmFundo::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_iniciaNaAtivacao && !m_mostrou)
        m_timer.start();
    return QDialog::event(event);
}

void TFrmFundo::Timer1Timer()
{
    m_timer.stop();
    if (m_mostrou)
        return;
    m_mostrou = true;
    int resultado = 0;
    try {
        if (X)
            resultado = ui::Interaction::current().execDialog(*X);
    } catch (...) {
        // A dialog that cannot be shown closes its backdrop; the caller sees
        // the cancel result.
        resultado = 0;
    }
    done(resultado == 0 ? resultadoCancelado : resultado);
}
