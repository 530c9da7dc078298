/*
 * Converts stored creation times between day counts and date-times, strips symbols from proposed
 * file names, and asks for a layout name through the current interaction, asking again while the
 * answer is blank.
 */
#include "sagres_query/layouts/NomesLayout.h"

#include "platform/ui/Interaction.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QDateTime &diaZero()
{
    // Day 0 of the stored count, so 1.5 is 31/12/1899 12:00.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

constexpr double msPorDia = 86400000.0;

} // namespace

QString RetiraSimbolos(const QString &texto)
{
    static const QString simbolos = u",.:/*-\u00B4\"()[]{}|"_s;
    QString limpo;
    for (QChar c : texto)
        if (!simbolos.contains(c))
            limpo += c;
    return limpo;
}

QDateTime DataHoraDoDia(double dias)
{
    // The product is rounded to a whole millisecond; for example, 0.25 day is 21600000 ms, which
    // is 06:00.
    return diaZero().addMSecs(std::llround(dias * msPorDia));
}

double DiaDaDataHora(const QDateTime &quando)
{
    // The value is rebuilt from its date and time only, so both ends are compared as local
    // date-times.
    return double(diaZero().msecsTo(QDateTime(quando.date(), quando.time()))) / msPorDia;
}

QString FormataModificado(double dias)
{
    return DataHoraDoDia(dias).toString(u"dd/MM/yyyy HH:mm"_s);
}

std::optional<QString> PerguntaNomeRelatorio(QWidget *dono, bool umaVez)
{
    auto &interacao = ui::Interaction::current();
    for (;;) {
        const std::optional<QString> nome =
            interacao.inputText(u"Gerador de Relatórios"_s, u"Nome do Relatório"_s, QString(), dono);
        // Checked before the blank test, so the sentinel text never counts as a name.
        if (!nome || *nome == QStringView(SentinelaCancelado))
            return std::nullopt;
        // Only the test ignores surrounding spaces; the name is returned untrimmed.
        if (!nome->trimmed().isEmpty())
            return nome;
        interacao.message(ui::MessageKind::Warning, u"Validação"_s, u"Nome de Relatório Inválido"_s,
                          ui::Buttons::Ok, dono);
        if (umaVez)
            return QString();
    }
}
