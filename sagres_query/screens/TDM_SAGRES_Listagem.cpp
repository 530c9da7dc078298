/*
 * Runs a listing's data steps without touching widgets. The constructor turns the kind's fields
 * into the columns of CDS, ItensUnidades reads the units from the database, _VerificaCampos
 * refuses an empty input by throwing, and _Procurar sends the GET and loads the JSON reply into
 * CDS. FiltroVazio sets a row predicate on CDS for the layout manager. Focus on a refusal goes
 * through the ControleFoco pointers in Tela, so a null pointer simply skips the focus.
 */
#include "sagres_query/screens/TDM_SAGRES_Listagem.h"

#include "core/helpers/Mensagem.h"
#include "core/db/Tdm.h"
#include "core/helpers/Utilitarios.h"
#include "platform/fb/Statement.h"
#include "sagres_query/carga/CarregadorJson.h"
#include "sagres_query/http/ClienteSagres.h"
#include "sagres_query/http/ErroConsulta.h"

using namespace Qt::StringLiterals;

TDM_SAGRES_Listagem::TDM_SAGRES_Listagem(const TipoListagem &tipo)
    : Tipo(tipo), CDS(u"CDS"_s), Servico(ConfiguracaoServico::le())
{
    // Each of the kind's fields becomes a column of CDS, in the kind's order.
    for (const data::FieldDef &campo : tipo.campos)
        CDS.addField(campo);
}

QStringList TDM_SAGRES_Listagem::ItensUnidades() const
{
    QStringList itens;
    // Its own transaction, closed when the cursor reaches the end.
    fb::Statement consulta(dm->Conexao.Conexao(), nullptr, Tipo.consultaUnidades);
    consulta.execute();
    while (consulta.fetch())
        itens << consulta.value(1).toString() + u" - "_s + consulta.value(0).toString();
    return itens;
}

namespace {

void recusa(const QString &mensagem, ControleFoco *controle)
{
    Mensagem(mensagem, ui::MessageKind::Warning);
    if (controle)
        controle->foca();
    // Abort unwinds past the remaining checks, so only the first failing input is reported and
    // focused.
    throw data::Abort();
}

} // namespace

void TDM_SAGRES_Listagem::_VerificaCampos(const QString &UnidGestora, const QString &DtIni, const QString &DtFim)
{
    if (Tipo.checaUnidade && TextoEmBranco(UnidGestora))
        recusa(u"Atenção! Informar Unidade Gestora!"_s, Tela.EdUnidGe);
    if (DataVazia(DtIni))
        recusa(u"Atenção! Informar data inicial!"_s, Tela.EdDtIni);
    if (DataVazia(DtFim))
        recusa(u"Atenção! Informar data Final!"_s, Tela.EdDtFim);
}

void TDM_SAGRES_Listagem::_Procurar(const QString &UnidGestora, const QString &dtMin, const QString &DtMax,
                                    const QString &tipoEnvio)
{
    // Without capturaErros, ErroConsulta and ErroCarga go on to the caller unchanged.
    if (!Tipo.capturaErros) {
        procura(UnidGestora, dtMin, DtMax, tipoEnvio);
        return;
    }
    try {
        procura(UnidGestora, dtMin, DtMax, tipoEnvio);
    } catch (const ErroConsulta &erro) {
        Mensagem(u" O seguinte erro ocorreu: "_s + erro.mensagem(), ui::MessageKind::Warning);
    } catch (const ErroCarga &erro) {
        Mensagem(u" O seguinte erro ocorreu: "_s + erro.mensagem(), ui::MessageKind::Warning);
    }
}

void TDM_SAGRES_Listagem::procura(const QString &UnidGestora, const QString &dtMin, const QString &DtMax,
                                  const QString &tipoEnvio)
{
    ClienteSagres::Consulta consulta{
        {u"codUnidadeGestora"_s, UnidGestora}, {u"dataMinima"_s, dtMin}, {u"dataMaxima"_s, DtMax}};
    // tipoEnvio is sent only for kinds that declare it; other kinds leave it out even when the
    // form passes a value.
    if (Tipo.tipoEnvio)
        consulta.emplace_back(u"tipoEnvio"_s, tipoEnvio);
    // If the request throws, the load below never runs and CDS keeps its earlier rows.
    const RespostaServico resposta = ClienteSagres(Servico, TempoLimiteMs).get(Tipo.recurso, consulta);
    CarregadorJson(Tipo).carrega(resposta.corpo, CDS);
}

bool TDM_SAGRES_Listagem::TemLinhas() const
{
    // A table that is not open counts as having no rows.
    return CDS.isActive() && CDS.recordCount() > 0;
}

void TDM_SAGRES_Listagem::FiltroVazio(bool ligado)
{
    // Before the first search there is nothing to filter, so calls to switch on and to switch off
    // are both ignored.
    if (!CDS.isActive())
        return;
    if (ligado) {
        // Copied into the lambda so that the filter keeps its own values.
        const QString campo = Tipo.filtroVazioCampo;
        const fb::Value valor = Tipo.filtroVazioValor;
        CDS.setFilter([campo, valor](data::DataSet &tabela) {
            const data::Field &f = tabela.fieldByName(campo);
            // Text fields compare as strings; any other field converts the kind's value to its own
            // type before comparing.
            return data::isTextType(f.dataType()) ? f.asString() == valor.toString() : f.value() == f.convert(valor);
        });
    }
    // Switching off leaves the predicate in place but unused; the next switch-on replaces it.
    CDS.setFiltered(ligado);
}
