/*
 * Turns a server's JSON response, an array of objects, into a DataSet. Each object becomes a row
 * whose fields take the members of the same name, and each nested field's member becomes rows of
 * that field's nested dataset. All rows are first built in a scratch dataset, so an error,
 * reported with its row number, leaves the target table as it was. Only then is the target
 * recreated or emptied according to the type's preparation and filled by copying the scratch rows.
 */
#include "sagres_query/carga/CarregadorJson.h"

#include "core/helpers/Utilitarios.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/text/Conversion.h"
#include "sagres_query/carga/ValorJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using data::DataSet;
using data::FieldDef;
using data::FieldType;

namespace {

/// The member of `objeto` that fills a field: the exact name first, then
/// the first whose name differs only in case.
QJsonValue membro(const QJsonObject &objeto, const QString &nome)
{
    // The exact name is tried first, so when two members differ only in case the exactly named one
    // wins; otherwise the first match in the object's iteration order is taken.
    const auto exato = objeto.constFind(nome);
    if (exato != objeto.constEnd())
        return *exato;
    for (auto it = objeto.constBegin(); it != objeto.constEnd(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return *it;
    // Undefined marks a missing member; adicionaAninhadas treats it like null and adds no rows.
    return QJsonValue(QJsonValue::Undefined);
}

void criaComCampos(DataSet &tabela, const std::vector<FieldDef> &campos)
{
    // Old field definitions are cleared first, so recreating a table never keeps fields of an
    // earlier layout.
    tabela.clearFields();
    for (const FieldDef &campo : campos)
        tabela.addField(campo);
    tabela.createDataSet();
}

// Declared ahead because adicionaAninhadas and adicionaLinha call each other for each nested
// level.
void adicionaLinha(DataSet &tabela, const QJsonObject &objeto);

/// The rows a nested member adds: one for an object, one per element of an
/// array. A member of the other shape (or of no shape) adds none.
void adicionaAninhadas(DataSet &detalhe, const FieldDef &campo, const QJsonValue &valor)
{
    // A list field takes only an array of objects, and any element that is not an object throws.
    // An object given to a list field, or an array to an object field, throws too, while null or
    // missing adds nothing.
    if (campo.origin == OrigemLista && valor.isArray()) {
        for (const QJsonValue &elemento : valor.toArray()) {
            if (!elemento.isObject())
                throw ErroCarga(u"O membro \"%1\" deveria ser uma lista de objetos."_s.arg(campo.name));
            adicionaLinha(detalhe, elemento.toObject());
        }
    } else if (campo.origin == OrigemObjeto && valor.isObject()) {
        adicionaLinha(detalhe, valor.toObject());
    } else if (!valor.isNull() && !valor.isUndefined()) {
        throw ErroCarga(u"O membro \"%1\" não tem a forma esperada."_s.arg(campo.name));
    }
}

void adicionaLinha(DataSet &tabela, const QJsonObject &objeto)
{
    const std::vector<FieldDef> &campos = tabela.fieldDefs();
    std::vector<fb::Value> valores;
    valores.reserve(campos.size());
    for (const FieldDef &campo : campos)
        valores.push_back(campo.type == FieldType::Nested ? fb::Value() : ValorJson(campo, membro(objeto, campo.name)));
    tabela.appendRecord(valores);
    for (const FieldDef &campo : campos)
        if (campo.type == FieldType::Nested)
            adicionaAninhadas(tabela.nestedDataSet(campo.name), campo, membro(objeto, campo.name));
}

/// Appends every row of `de` (with its nested rows) to `para`, both with the
/// same fields; values are already converted, so nothing here can fail.
void copiaLinhas(DataSet &de, DataSet &para)
{
    const std::vector<FieldDef> &campos = de.fieldDefs();
    for (de.first(); !de.eof(); de.next()) {
        std::vector<fb::Value> valores;
        // Values are copied by position, which relies on both datasets having the same field list.
        for (int i = 0; i < de.fieldCount(); ++i)
            valores.push_back(de.field(i).value());
        para.appendRecord(valores);
        for (const FieldDef &campo : campos)
            if (campo.type == FieldType::Nested)
                copiaLinhas(de.nestedDataSet(campo.name), para.nestedDataSet(campo.name));
    }
}

QJsonArray leArray(const QByteArray &resposta)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(resposta, &erro);
    // The error message carries the parse error's offset in the text.
    if (erro.error != QJsonParseError::NoError)
        throw ErroCarga(u"A resposta do servidor não é um JSON válido (posição %1: %2)."_s.arg(erro.offset)
                            .arg(erro.errorString()));
    if (!documento.isArray())
        throw ErroCarga(u"A resposta do servidor não é uma lista (JSON Array)."_s);
    return documento.array();
}

} // namespace

void CarregadorJson::carrega(const QByteArray &resposta, DataSet &tabela) const
{
    // With RecriaAscii the bytes are converted to ASCII before parsing, so the parser reads the
    // converted text.
    const QByteArray texto = m_tipo.preparo == PreparoTabela::RecriaAscii ? paraAscii(resposta) : resposta;
    const QJsonArray linhas = leArray(texto);

    DataSet preparo(tabela.name());
    criaComCampos(preparo, m_tipo.campos);
    preparo.setLogChanges(false);
    // Elements are counted from 1. A string as the third element gives "Linha 3 da resposta: O
    // elemento não é um objeto JSON.".
    int numero = 0;
    try {
        for (const QJsonValue &linha : linhas) {
            ++numero;
            if (!linha.isObject())
                throw ErroCarga(u"O elemento não é um objeto JSON."_s);
            adicionaLinha(preparo, linha.toObject());
        }
    } catch (const ErroCarga &erro) {
        throw ErroCarga(u"Linha %1 da resposta: %2"_s.arg(numero).arg(erro.mensagem()));
    } catch (const std::exception &erro) {
        // Exceptions other than ErroCarga, for example from a value's conversion or from the
        // dataset, are also reported as ErroCarga with the row number.
        throw ErroCarga(u"Linha %1 da resposta: %2"_s.arg(numero).arg(QString::fromUtf8(erro.what())));
    }

    // The target is recreated when it is not open or the preparation is RecriaAscii, and emptied
    // when it is open and the preparation is Substitui. Any other preparation appends to the rows
    // already there.
    const bool recria = !tabela.isActive() || m_tipo.preparo == PreparoTabela::RecriaAscii;
    tabela.disableControls();
    if (recria) {
        tabela.close();
        criaComCampos(tabela, m_tipo.campos);
    } else if (m_tipo.preparo == PreparoTabela::Substitui) {
        tabela.emptyDataSet();
    }
    copiaLinhas(preparo, tabela);
    // The copied rows are merged into the table's change log, and the cursor goes back to the
    // first row before the controls are enabled again.
    tabela.mergeChangeLog();
    tabela.first();
    tabela.enableControls();
}

QByteArray CarregadorJson::paraAscii(const QByteArray &resposta)
{
    // Accented letters lose their accents ("ção" becomes "cao"); any other
    // character outside ASCII becomes one "?" (not one per UTF-8 byte).
    QString texto = RemoveAcentos(QString::fromUtf8(resposta));
    // Runs after RemoveAcentos, so only characters that lost no accent are still above 127;
    // replacing them makes toLatin1 see plain ASCII.
    for (QChar &c : texto)
        if (c.unicode() > 127)
            c = u'?';
    return texto.toLatin1();
}
