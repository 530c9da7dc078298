/*
 * Plugs a layout manager into listing screens. At static initialization the manager is registered
 * through DefineGerenciador. AbrirGerenciadorListagem then opens a TFRelatorio for a listing form
 * with three things: the fields a layout may use, a preview that prepares the report over the
 * listing's table and the client table, and a designer callback over the same table.
 */
#include "sagres_query/designer/TFRelatorio.h"

#include "core/db/Tdm.h"
#include "core/forms/MostraModalComFundo.h"
#include "platform/report/Report.h"
#include "sagres_query/designer/TFrmDesigner.h"
#include "sagres_query/layouts/ArquivoLayout.h"
#include "sagres_query/report/RelatorioListagem.h"
#include "sagres_query/screens/GerenciadorLayouts.h"
#include "sagres_query/screens/TFrmSAGRES_Listagem.h"

using namespace Qt::StringLiterals;

namespace {

/// The fields a layout of a listing may use: those of its records and
/// whatever its original layout reads besides them.
QSet<QString> camposDaListagem(const TipoListagem &tipo, const report::Definition &original)
{
    // A set, so a field that is both in the records and read by the original layout appears only
    // once.
    QSet<QString> campos = CamposDoLayout(original);
    for (const data::FieldDef &campo : tipo.campos)
        campos.insert(campo.name.toUpper());
    return campos;
}

/// Plugs the manager into the listings' "&Layout " button.
const bool registrado = [] {
    // Runs during static initialization of this unit, before any listing screen can be opened.
    DefineGerenciador(&AbrirGerenciadorListagem);
    return true;
}();

} // namespace

void AbrirGerenciadorListagem(QWidget *form, const QString &nome, const report::Definition &original,
                              report::Definition &editado)
{
    auto *listagem = qobject_cast<TFrmSAGRES_Listagem *>(form);
    // Forms that are not listing screens get no manager.
    if (!listagem)
        return;
    TDM_SAGRES_Listagem &modulo = listagem->Modulo();
    const TipoListagem &tipo = modulo.Tipo;
    auto previa = [&modulo, &tipo](const report::Definition &definicao) {
        // When the listing's table is not active, it is created, so a layout can be previewed
        // before any query has filled it.
        if (!modulo.CDS.isActive())
            modulo.CDS.createDataSet();
        return RelatorioListagem::Prepara(definicao, tipo, modulo.CDS, dm->CdsCliente)->layout();
    };
    TFRelatorio FRelatorio(nome, u"RELATORIO"_s, original, editado, camposDaListagem(tipo, original), previa, form);
    // Both lambdas capture the module and the kind by reference; they are used only while the
    // modal dialog below is open, and the form that owns the module is still alive then.
    FRelatorio.Designer = [&modulo, &tipo](QWidget *dono, report::Definition &definicao) {
        return TFrmDesigner::Edita(dono, definicao, tipo, modulo.CDS);
    };
    MostraModalComFundo(FRelatorio);
}
