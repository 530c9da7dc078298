/*
 * Builds the application object. It fixes Qt's default locale, installs Qt's own Brazilian
 * Portuguese texts when they are found, sets a drawn icon for every window, and installs the look
 * with TrataExcecao. notify wraps the delivery of every event, so an exception from any handler is
 * caught there and passed to TrataExcecao.
 */
#include "core/app/TAplicacao.h"

#include "core/errors/Aplicacao.h"
#include "core/look/Aparencia.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

namespace {

/// The program's icon, drawn rather than shipped: the court's initials on the
/// program's blue, so every window carries it instead of the toolkit's.
QIcon iconePrograma()
{
    QIcon icone;
    // Four sizes go into one QIcon, which uses the closest one wherever an icon is shown.
    for (int lado : {16, 32, 48, 64}) {
        QPixmap imagem(lado, lado);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fundo(0, 0, 0, lado);
        fundo.setColorAt(0, QColor(0x1F, 0x5F, 0xB4));
        fundo.setColorAt(1, QColor(0x0A, 0x2F, 0x6B));
        pintor.setBrush(fundo);
        pintor.setPen(Qt::NoPen);
        // The corner radius is a sixth of the side: 16 px gives about 2.7 px corners, 64 px gives
        // about 10.7 px.
        pintor.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setBold(true);
        // Letters are two fifths of the side in whole pixels: 16 gives 6 px, 48 gives 19 px.
        fonte.setPixelSize(lado * 2 / 5);
        pintor.setFont(fonte);
        pintor.setPen(Qt::white);
        pintor.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("PB"));
        icone.addPixmap(imagem);
    }
    return icone;
}

} // namespace

TAplicacao::TAplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    // The locale is set before anything else here, so the translators and widgets created
    // afterwards see it.
    adotaLocalePrograma();
    // Without the translations installed Qt's dialogs stay in English.
    if (carregaTraducoesQt(m_traducoesQt))
        installTranslator(&m_traducoesQt);
    setWindowIcon(iconePrograma());
    look::InstalaAparencia(*this, TrataExcecao);
}

bool TAplicacao::carregaTraducoesQt(QTranslator &tradutor)
{
    // Looks in Qt's translations folder for the qtbase file for pt_BR, joined with "_".
    return tradutor.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void TAplicacao::adotaLocalePrograma()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

bool TAplicacao::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TrataExcecao(std::current_exception());
        return false;
    }
}
