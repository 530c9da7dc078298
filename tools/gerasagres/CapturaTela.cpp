#include "tools/gerasagres/CapturaTela.h"

#include "core/dates/TEvDateEdit.h"
#include "core/errors/SinaisTermino.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/screen/TfrmGeraArquivoTXT.h"
#include "tools/gerasagres/InstalacaoAberta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace gerasagres {

namespace {

void preenche(const PedidoGeracao &pedido, TfrmGeraArquivoTXT &form)
{
    if (pedido.mes >= 0) {
        form.cboMesSAGRES->setCurrentIndex(pedido.mes);
        emit form.cboMesSAGRES->activated(pedido.mes);
    } else {
        form.DATA->setDateText(pedido.dia);
        form.CHECKDIARIO->click();
    }
    form.edCaminho->setText(pedido.saida);
    form.edEmpresa->setText(pedido.empresa);
    form.edUnidade->setText(pedido.unidade);
    if (pedido.arquivos.empty())
        return;
    for (QCheckBox *caixa : form.Ch)
        caixa->setChecked(false);
    for (int numero : pedido.arquivos)
        form.Ch[numero - 1]->setChecked(true);
}

} // namespace

void CapturaDuranteExecucao(const PedidoGeracao &pedido, const QString &imagem, int arquivo)
{
    const InstalacaoAberta instalacao(pedido.ini);
    // The engine is loaded: SIGTERM and SIGINT, held back since the start,
    // now stop the run as they stop the program's.
    InstalaSinaisTermino();

    TfrmGeraArquivoTXT form;
    form.modulo().SalvaParametrosTela = false;
    form.resize(1280, 800);
    form.show();
    preenche(pedido, form);

    bool capturada = false;
    const auto captura = [&] {
        capturada = true;
        form.repaint();
        QGuiApplication::primaryScreen()->grabWindow(0).save(imagem);
    };
    // The run pumps the message queue as each file starts: the timer looks
    // at the status list each time.
    QTimer observador;
    QObject::connect(&observador, &QTimer::timeout, [&] {
        if (!capturada && form.lstStatus->topLevelItemCount() >= arquivo)
            captura();
    });
    observador.start(0);
    form.btnGeraArq->click();
    observador.stop();
    if (!capturada)
        captura();
}

} // namespace gerasagres
