/*
 * Loads the economic categories that the year's commitments reference, pairs each with a court
 * sub-element code, and writes those codes back to TABCATEC. The dataset cdsCATEC is filled from
 * SQL() through m_provedor. Its calculated description column asks cdsXML_TCE, the court table, on
 * every recalculation, so the court table must be loaded (as _Show does) before the descriptions
 * and the missing-code checks mean anything. Codes set by picking from the list, by automatic
 * classification or by clearing stay in cdsCATEC until _Salvar updates every row in one
 * transaction and reloads. _Cancelar closes the dataset and drops them.
 */
#include "registers/subelements/TDM_RelacionarCATEC.h"

#include "core/db/Tdm.h"
#include "core/db/TrataErroBanco.h"
#include "core/helpers/Mensagem.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "platform/ui/Interaction.h"
#include "registers/frame/GravacaoCadastro.h"
#include "registers/picklists/FiltroLista.h"
#include "registers/picklists/TFListaCATEC.h"

#include <QLabel>

using data::FieldDef;
using data::FieldType;

namespace {

// Only this column is writable; the description column is derived from it.
const QString campoCodigo = QStringLiteral("COD_TCE");
const QString campoDescricao = QStringLiteral("NDESDO_TCE");

// Builds a read-only text field, used for each column the register shows but never lets the user
// change.
FieldDef lido(const char *nome, int tamanho)
{
    return FieldDef(QString::fromLatin1(nome), FieldType::String, tamanho).setReadOnly();
}

// True while the current row is open for change, so callers know whether edit() or post() is
// needed.
bool editando(const data::DataSet &cds)
{
    return cds.state() == data::DataSetState::Edit || cds.state() == data::DataSetState::Insert;
}

} // namespace

// The same columns are selected twice: once for categories referenced as DESPES.CATEC and once as
// DESPES.CATEC_ANT. UNION merges the two and removes duplicates, and ORDER BY 1,2 sorts by
// category, then element.
QString TDM_RelacionarCATEC::SQL()
{
    const QString ramo = QStringLiteral(" TABCATEC.CATEC,\n TABCATEC.ELEMENTO,\n TABCATEC.DESDOBRO,\n TABCATEC.NOME,\n"
                                        " TABCATEC.COD_TCE\nFROM TABCATEC\n");
    return QStringLiteral("SELECT DISTINCT\n") + ramo + QStringLiteral("INNER JOIN DESPES ON DESPES.CATEC = TABCATEC.CATEC\n")
        + QStringLiteral("UNION\nSELECT\n") + ramo
        + QStringLiteral("INNER JOIN DESPES ON DESPES.CATEC_ANT= TABCATEC.CATEC\nORDER BY 1,2");
}

TDM_RelacionarCATEC::TDM_RelacionarCATEC()
    : cdsCATEC(QStringLiteral("cdsCATEC")), cdsXML_TCE(tabelas_tce::SubElemento), m_provedor(dm->Conexao, SQL())
{
    cdsCATEC.setProvider(&m_provedor);
    cdsCATEC.addField(lido("CATEC", 12));
    cdsCATEC.addField(lido("ELEMENTO", 2).setRequired());
    cdsCATEC.addField(lido("DESDOBRO", 2).setRequired());
    cdsCATEC.addField(lido("NOME", 60).setRequired());
    // COD_TCE is the one field without setReadOnly, so it is the only one the grid can edit.
    cdsCATEC.addField(FieldDef(campoCodigo, FieldType::String, 14));
    cdsCATEC.addField(FieldDef(campoDescricao, FieldType::String, 256).setCalculated());
    // Recalculates the description each time the row's fields are computed. For element "30" and
    // code "3.3.90.30.12" it looks up {"30", "12"} in the court table; a blank code gives an empty
    // description.
    cdsCATEC.onCalcFields = [this](data::DataSet &cds) {
        cds.fieldByName(campoDescricao)
            .setAsString(descricaoTCE(cds.fieldByName(QStringLiteral("ELEMENTO")).asString(),
                                      cds.fieldByName(campoCodigo).asString()));
    };
    RecusaInsercao(cdsCATEC);
    // Every delete throws data::Abort before it happens, so rows can only have their code changed.
    cdsCATEC.beforeDelete = [](data::DataSet &) { throw data::Abort(); };
    PostErroParaTrataErroBanco(cdsCATEC);
}

const QString TDM_RelacionarCATEC::Mascara = QStringLiteral("0.0.00.00.00;_");

// An empty string is blank too, since the loop never runs. "_._.__.__.__" gives true and
// "3.3.90.30.12" gives false.
bool TDM_RelacionarCATEC::CodigoEmBranco(const QString &codigo)
{
    for (const QChar c : codigo)
        if (c != u'.' && c != u' ' && c != u'_')
            return false;
    return true;
}

// The first ten characters repeat the category prefix, so for "3.3.90.30.12" this returns "12". A
// code of ten characters or fewer yields an empty string.
QString TDM_RelacionarCATEC::ParteTCE(const QString &codigo)
{
    return codigo.mid(10, 3);
}

QString TDM_RelacionarCATEC::descricaoTCE(const QString &elemento, const QString &codigo) const
{
    if (CodigoEmBranco(codigo))
        return {};
    return cdsXML_TCE.Descricao(QStringList{elemento, ParteTCE(codigo)});
}

bool TDM_RelacionarCATEC::CodigoEmBrancoNaLinha(int row) const
{
    // Rows outside the view answer false rather than being read.
    return row >= 0 && row < cdsCATEC.recordCount()
           && CodigoEmBranco(cdsCATEC.rowValue(row, cdsCATEC.fieldIndex(campoCodigo)).toString());
}

bool TDM_RelacionarCATEC::CodigoAusente(int row) const
{
    // A row outside the view is not painted as missing. A blank code counts as missing even when
    // the court table was not read.
    if (row < 0 || row >= cdsCATEC.recordCount())
        return false;
    if (CodigoEmBrancoNaLinha(row))
        return true;
    const QString codigo = cdsCATEC.rowValue(row, cdsCATEC.fieldIndex(campoCodigo)).toString();
    const QString elemento = cdsCATEC.rowValue(row, cdsCATEC.fieldIndex(QStringLiteral("ELEMENTO"))).toString();
    return cdsXML_TCE.CodigoAusente(QStringList{elemento, ParteTCE(codigo)});
}

void TDM_RelacionarCATEC::_Show()
{
    // The court table is loaded first, so the calculated descriptions computed while the dataset
    // opens can find it.
    cdsXML_TCE.Carrega();
    cdsCATEC.close();
    cdsCATEC.open();
    cdsCATEC.first();
}

// Keeps the category's first ten characters and appends the chosen sub-element: CATEC
// "3.3.90.30.07" with sub "12" stores "3.3.90.30.12". The post only changes cdsCATEC; the database
// sees it through _Salvar.
void TDM_RelacionarCATEC::atribui(const QString &sub)
{
    if (!editando(cdsCATEC))
        cdsCATEC.edit();
    cdsCATEC.fieldByName(campoCodigo).setAsString(cdsCATEC.fieldByName(QStringLiteral("CATEC")).asString().left(10) + sub);
    cdsCATEC.post();
}

void TDM_RelacionarCATEC::_Abrir_Pesqusia(QWidget *pai)
{
    // With no open row there is no element to search for, so no list is shown.
    if (!cdsCATEC.isActive() || cdsCATEC.isEmpty())
        return;
    TFListaCATEC lista(pai);
    lista.pNome->setText(QStringLiteral(u" Relação de Categorias Econômicas"));
    lista.ELEMENTO = cdsCATEC.fieldByName(QStringLiteral("ELEMENTO")).asString();
    lista.DESDOBRO = cdsCATEC.fieldByName(QStringLiteral("DESDOBRO")).asString();
    lista.lblStatus->setText(cdsCATEC.fieldByName(QStringLiteral("CATEC")).asString() + QStringLiteral(" - ELEMENTO (")
                             + lista.ELEMENTO + QStringLiteral(")  ")
                             + cdsCATEC.fieldByName(QStringLiteral("NOME")).asString());
    // Only an accepted dialog (result 1) whose list still has a current row changes the code.
    if (ui::Interaction::current().execDialog(lista) != 1 || !lista.dados().isActive() || lista.dados().isEmpty())
        return;
    atribui(lista.dados().fieldByName(QStringLiteral("SUB")).asString());
}

void TDM_RelacionarCATEC::CodigoDigitado()
{
    // Without a court file, or with an empty one, any code is accepted silently.
    if (!cdsXML_TCE.ArquivoExiste() || cdsXML_TCE.dados().isEmpty())
        return;
    const QString codigo = cdsCATEC.fieldByName(campoCodigo).asString();
    if (CodigoEmBranco(codigo))
        return;
    if (descricaoTCE(cdsCATEC.fieldByName(QStringLiteral("ELEMENTO")).asString(), codigo).isEmpty())
        Mensagem(QStringLiteral(u"Categorias Econômicas não encontrada na tabela do TCE-PR!"));
}

void TDM_RelacionarCATEC::_Limpar()
{
    if (!cdsCATEC.isActive() || cdsCATEC.isEmpty())
        return;
    // The row is left in edit state. _Salvar posts it before writing, and the null value becomes
    // NULL in the UPDATE.
    if (!editando(cdsCATEC))
        cdsCATEC.edit();
    cdsCATEC.fieldByName(campoCodigo).setValue(fb::Value());
}

void TDM_RelacionarCATEC::_Classificar()
{
    if (!cdsCATEC.isActive())
        return;
    data::DataSet &tribunal = cdsXML_TCE.dados();
    // The only court row passing the filter, or none.
    const auto unica = [&tribunal](FiltroLista filtro) -> QString {
        // After reading, the filter is switched off again, so the next lookup starts from all
        // court rows.
        tribunal.setFilter(std::move(filtro));
        tribunal.setFiltered(true);
        const QString sub = tribunal.recordCount() == 1 ? tribunal.fieldByName(QStringLiteral("SUB")).asString()
                                                        : QString();
        tribunal.setFiltered(false);
        return sub;
    };
    for (cdsCATEC.first(); !cdsCATEC.eof(); cdsCATEC.next()) {
        const QString elemento = cdsCATEC.fieldByName(QStringLiteral("ELEMENTO")).asString();
        const FiltroLista doElemento = Igual(QStringLiteral("ELEMENTO"), elemento);
        // First tries the element's sub-elements whose SUB begins with the row's unfolding. With
        // element "30" and unfolding "07", a single match such as "071" is taken. Two matches give
        // nothing, and the row falls back to the element alone, where again only a single court
        // row is accepted.
        QString sub = unica(E(doElemento, ComecaCom(QStringLiteral("SUB"),
                                                     cdsCATEC.fieldByName(QStringLiteral("DESDOBRO")).asString())));
        if (sub.isEmpty())
            sub = unica(doElemento);
        // Rows with no single match keep whatever code they had.
        if (!sub.isEmpty())
            atribui(sub);
    }
    // atribui posted each change as the loop moved through the rows; going back to the first row
    // leaves the grid at its top.
    cdsCATEC.first();
    Mensagem(QStringLiteral(u"Relacionamento Automático Concluído com Sucesso!"));
}

bool TDM_RelacionarCATEC::_Salvar()
{
    if (!cdsCATEC.isActive() || cdsCATEC.isEmpty())
        return false;
    // Posts an open edit, so the current row's change is among the values written.
    if (editando(cdsCATEC))
        cdsCATEC.post();
    const int codigo = cdsCATEC.fieldIndex(campoCodigo);
    const int elemento = cdsCATEC.fieldIndex(QStringLiteral("ELEMENTO"));
    const int desdobro = cdsCATEC.fieldIndex(QStringLiteral("DESDOBRO"));
    dm->Transacao(QStringLiteral("BEGIN"));
    try {
        // Every row is written, changed or not. The UPDATE is keyed by element and unfolding, so
        // all TABCATEC rows sharing that pair get the same code, and a blank code is written as
        // NULL.
        for (int row = 0; row < cdsCATEC.recordCount(); ++row) {
            const QString texto = cdsCATEC.rowValue(row, codigo).toString();
            fb::Statement::executeOnce(
                dm->Conexao.Conexao(), dm->Conexao.TransacaoAtiva(),
                QStringLiteral("UPDATE TABCATEC SET COD_TCE = ? WHERE ELEMENTO = ? AND DESDOBRO = ?"),
                {CodigoEmBranco(texto) ? fb::Value() : fb::Value(texto), cdsCATEC.rowValue(row, elemento),
                 cdsCATEC.rowValue(row, desdobro)});
        }
    } catch (const fb::Exception &erro) {
        // A database error undoes all the rows written so far and is reported. cdsCATEC keeps the
        // user's values, so the save can be tried again.
        dm->Transacao(QStringLiteral("ROLLBACK"));
        TrataErroBanco(erro.message());
        return false;
    } catch (...) {
        // Any other exception also rolls back before it propagates, so the transaction is not left
        // open.
        dm->Transacao(QStringLiteral("ROLLBACK"));
        throw;
    }
    dm->Transacao(QStringLiteral("COMMIT"));
    cdsCATEC.first();
    Mensagem(QStringLiteral("Arquivos alterados com sucesso!"));
    // Reloads from the database, so the grid shows what was stored.
    _Show();
    return true;
}

void TDM_RelacionarCATEC::_Cancelar()
{
    if (editando(cdsCATEC))
        cdsCATEC.cancel();
    // Closing discards rows posted locally but not saved; the next _Show reads them again from the
    // database.
    cdsCATEC.close();
}
