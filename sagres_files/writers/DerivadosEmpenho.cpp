/*
 * Derives a commitment record's court codes from one query row: the sub-element checked against
 * the court's tables, the procurement modality and number, the object type, and the work number.
 * Alongside the codes it sets flags for a sub-element that is too long or invalid and a work that
 * is missing or too long. The two tables are read once by TabelasEmpenho::Le and passed to every
 * call of De. Static helpers give the commitment type, the history parts, the creditor document
 * and the nature text.
 */
#include "sagres_files/writers/DerivadosEmpenho.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

TabelasEmpenho TabelasEmpenho::Le()
{
    return {TabelaTribunal::Le(tabelas_tce::Elemento), TabelaTribunal::Le(tabelas_tce::SubElemento)};
}

namespace {

/// The sub-element as the register holds it: the court part of the nature
/// (from its 11th character, two digits as the product wrote it, three as
/// the court's table lists it), else the commitment's own unfolding.
QString subelementoDoRegistro(const LinhaConsulta &l)
{
    // The first ten characters are skipped and only digits are kept. When nothing is left, the
    // commitment's DESDOBRO, trimmed, is used instead.
    const QString tribunal = SoNumeros(l.texto(u"DESDOBRO_TCE"_s).mid(10));
    return tribunal.isEmpty() ? l.texto(u"DESDOBRO"_s).trimmed() : tribunal;
}

QString modalidade(const LinhaConsulta &l)
{
    static const QHash<QString, QString> codigos = {
        {u"CON4"_s, u"01"_s}, {u"CON7"_s, u"01"_s}, {u"TOM3"_s, u"02"_s}, {u"TOM6"_s, u"02"_s},
        {u"CCO2"_s, u"03"_s}, {u"CCO5"_s, u"03"_s}, {u"CS01"_s, u"04"_s}, {u"LEIL"_s, u"05"_s},
        {u"DI01"_s, u"13"_s}, {u"DI02"_s, u"13"_s}, {u"IN01"_s, u"08"_s}, {u"PE01"_s, u"10"_s},
        {u"PP01"_s, u"11"_s}};
    // CARONA "S" overrides MODLIC; an MODLIC not in the table gives "09".
    if (l.texto(u"CARONA"_s) == u"S"_s)
        return u"12"_s;
    return codigos.value(l.texto(u"MODLIC"_s), u"09"_s);
}

QString numeroDaLicitacao(const LinhaConsulta &l, const QString &modalidadeCodigo)
{
    // Modality "09" or a blank NUMLIC sends nine zeros.
    if (modalidadeCodigo == u"09"_s || l.texto(u"NUMLIC"_s).trimmed().isEmpty())
        return u"000000000"_s;
    // Not cut: a number longer than its field is rejected with the row.
    const QString licitacao = l.texto(u"LICITACAO"_s);
    // A short number, such as "123" padding to "000000123", gets DT_INSERIR appended before it is
    // padded.
    if (!licitacao.isEmpty() && NumeroComZerosSemCorte(licitacao, 9).startsWith(u"00000"_s))
        return NumeroComZerosSemCorte(licitacao + l.texto(u"DT_INSERIR"_s), 9);
    return NumeroComZerosSemCorte(licitacao, 9);
}

QString tipoDoObjeto(const QString &elemento, const QString &subelemento)
{
    static const QStringList pessoal = {u"01"_s, u"03"_s, u"04"_s, u"05"_s, u"11"_s, u"16"_s, u"34"_s};
    if (pessoal.contains(elemento))
        return u"6"_s;
    if (elemento == u"35"_s || elemento == u"36"_s || elemento == u"39"_s)
        return u"1"_s;
    if (elemento == u"30"_s)
        return subelemento == u"01"_s ? u"5"_s : u"7"_s;
    if (elemento == u"52"_s)
        return u"3"_s;
    if (elemento == u"51"_s)
        return u"4"_s;
    return u"7"_s;
}

} // namespace

DerivadosEmpenho DerivadosEmpenho::De(const LinhaConsulta &l, const TabelasEmpenho &tabelas)
{
    DerivadosEmpenho d;
    const QString elemento = NumeroTamanhoFixo(l.texto(u"ELEMENTO"_s), 2);
    d.subelementoLido = subelementoDoRegistro(l);
    const QString codigo = TabelaTribunal::codigo(d.subelementoLido);
    d.subelementoLongo = codigo.size() > 2;
    // A code longer than two characters cannot fit in the field, so "99" is sent and the flag
    // records it.
    d.subelemento = d.subelementoLongo ? u"99"_s : NumeroTamanhoFixo(codigo, 2);
    // Checked only when the table was loaded. An unknown pair falls back to "99", and it is
    // flagged invalid only when (element, "99") is missing too.
    if (tabelas.subelementos.carregada() && !tabelas.subelementos.contem({elemento, codigo})) {
        d.subelementoInvalido = !tabelas.subelementos.contem({elemento, u"99"_s});
        d.subelemento = u"99"_s;
    }
    d.modalidadeLicitacao = modalidade(l);
    d.numeroLicitacao = numeroDaLicitacao(l, d.modalidadeLicitacao);
    // Uses the final sub-element, so element 30 with a replaced "99" gives "7".
    d.tipoObjeto = tipoDoObjeto(elemento, d.subelemento);
    // The work is read only for element 39 with sub-element 44 or 47, or for element 51; otherwise
    // obra and both flags keep their defaults.
    if ((elemento == u"39"_s && (d.subelemento == u"44"_s || d.subelemento == u"47"_s)) || elemento == u"51"_s) {
        const QString obra = l.texto(u"OBRA"_s).trimmed();
        d.obraFaltando = obra.isEmpty();
        const QString numero = NumeroObra(obra);
        // The text is present but its code is empty or longer than 8 characters.
        d.obraLonga = !d.obraFaltando && numero.isEmpty();
        if (!numero.isEmpty())
            d.obra = numero;
    }
    return d;
}

QString DerivadosEmpenho::TipoEmpenho(const QString &tpem)
{
    if (tpem == u"OR"_s || tpem == u"AD"_s)
        return u"1"_s;
    if (tpem == u"ES"_s || tpem == u"RD"_s)
        return u"2"_s;
    // Any other type gives an empty text.
    return tpem == u"GL"_s ? u"3"_s : QString();
}

QString DerivadosEmpenho::Historico(const QString &produ, int parte)
{
    // Each part is a text field of its own: cleaned again, so the second one
    // does not open with the blank the cut left.
    const QString texto = LimpaTexto(campos::TextoLimpo(produ).mid(parte * 255, 255));
    if (!texto.isEmpty())
        return texto;
    // An empty first part says so in words; an empty later part gets ".".
    return parte == 0 ? u"NADA INFORMADO"_s : u"."_s;
}

QString DerivadosEmpenho::DocumentoCredor(const LinhaConsulta &l)
{
    // INSMF is preferred; CODIF is used only when INSMF is empty after cleaning.
    const QString insmf = LimpaTexto(l.texto(u"INSMF"_s));
    if (!insmf.isEmpty())
        return NumeroTamanhoFixo(RemoveAcentos(insmf), 14);
    return NumeroTamanhoFixo(LimpaTexto(l.texto(u"CODIF"_s)), 14);
}

QString DerivadosEmpenho::NumeroObra(const QString &obra)
{
    const QString codigo = TabelaTribunal::codigo(obra);
    if (codigo.isEmpty() || codigo.size() > 8)
        return QString();
    // "123" becomes "00000123"; an empty code or one over 8 characters gives an empty result,
    // which De reads as too long.
    return codigo.rightJustified(8, u'0');
}

QString DerivadosEmpenho::Natureza(const LinhaConsulta &l, TDM_GeraArquivoTXT &)
{
    return l.texto(u"CATEGORIA"_s) + u'.' + l.texto(u"GRUPO"_s) + u'.' + l.texto(u"MODALIDADE"_s) + u'.'
           + l.texto(u"ELEMENTO"_s);
}

QString DerivadosEmpenho::SubelementoLido(const LinhaConsulta &l)
{
    return subelementoDoRegistro(l);
}

QString DerivadosEmpenho::ErroSubelemento(const LinhaConsulta &l, TDM_GeraArquivoTXT &)
{
    // Names the nature and the sub-element as read from the register, not the "99" that De may
    // send.
    return u"SUBELEMENTO INFORMADO NO EMPENHO - ["_s + l.texto(u"CATEGORIA"_s) + u'.' + l.texto(u"GRUPO"_s) + u'.'
           + l.texto(u"MODALIDADE"_s) + u'.' + l.texto(u"ELEMENTO"_s) + u" ("_s + subelementoDoRegistro(l)
           + u") ] "_s + u"NÃO É VÁLIDO"_s;
}
