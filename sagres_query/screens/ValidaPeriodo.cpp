/*
 * Parses the screens' dates and checks how many days apart a period's two dates are against a
 * limit, warning when the relation named by modo holds.
 */
#include "sagres_query/screens/ValidaPeriodo.h"

#include "core/helpers/Mensagem.h"
#include "core/helpers/Utilitarios.h"
#include "platform/text/Conversion.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

QDate DataDaTela(const QString &texto)
{
    // The text is trimmed, and the day and month need two digits each; any other form gives an
    // invalid date and the throw below.
    const QDate data = QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
    if (!data.isValid())
        throw text::ConversionError(text::invalidDate(texto));
    return data;
}

bool ValidaPeriodo(int limite, const QString &inicio, const QString &fim, const QString &modo)
{
    // llabs makes the order irrelevant, so an end before the start counts the same days; the 1st
    // to the 31st is 30.
    const qint64 dias = std::llabs(DataDaTela(inicio).daysTo(DataDaTela(fim)));
    const QString relacao = Maiusculas(modo);
    bool recusado = false;
    QString mensagem;
    if (relacao == u"MAIOR"_s) {
        recusado = dias > limite;
        mensagem = u"O Período não pode ser superior a 31 dias!"_s;
    } else if (relacao == u"MENOR"_s) {
        recusado = dias < limite;
        mensagem = u"O Período não pode ser inferior a 31 dias!"_s;
    } else if (relacao == u"IGUAL"_s) {
        recusado = dias == limite;
        mensagem = u"O Período não pode ser igual a 31 dias!"_s;
    } else {
        // Any mode not listed refuses every count except the limit itself.
        recusado = dias != limite;
        mensagem = u"O Período não pode ser diferente a 31 dias!"_s;
    }
    if (recusado)
        Mensagem(mensagem, ui::MessageKind::Warning);
    // True means the period was accepted and no warning was shown.
    return !recusado;
}
