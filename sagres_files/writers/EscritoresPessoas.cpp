#include "sagres_files/writers/EscritoresPessoas.h"

#include "core/helpers/Formatadores.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

/// Which creditors a run sends, by their registration date: a monthly run
/// those of the whole month, the daily run of 2 January every creditor up to
/// that day (the year's first delivery), any other daily run those of its day.
ConsultaSQL FiltroCadastro(const ValoresExecucao &v)
{
    const QString data = u" COALESCE(DTCAD,DT_INSERIR) "_s;
    if (!v.diario)
        return ConsultaSQL(data + u">= "_s).valor(v.dataInicial()).texto(u" AND"_s + data + u"<= "_s).valor(v.dataFinal());
    if (v.periodoInicial.mid(1, 5) == u"02.01"_s)
        return ConsultaSQL(data + u"<= "_s).valor(v.dataInicial());
    return ConsultaSQL(data + u"= "_s).valor(v.dataInicial());
}

/// The creditor's type by the count of digits of its document, however it
/// was typed: "1" a CPF (11), "2" a CNPJ (14), blank otherwise.
QString TipoFornecedor(const QString &insmf)
{
    const qsizetype digitos = ApenasDigitos(insmf).size();
    return digitos == 11 ? u"1"_s : digitos == 14 ? u"2"_s : QString();
}

/// The run's entity when the run names one, else 0 (the screen's managing
/// unit): a run over several entities has no single entity to name.
std::int64_t EmpresaUnica(const ValoresExecucao &v)
{
    return v.listaEmpresas.size() == 1 ? v.listaEmpresas.front() : 0;
}

} // namespace

DescricaoEscritor EscritorFornecedores()
{
    DescricaoEscritor d;
    d.caixa = 32;
    d.seq = 42;
    d.tipo = u"FORNECEDORES"_s;
    d.consulta = [](Modulo m) {
        return ConsultaSQL(u"SELECT DISTINCT INSMF, NOME, CODIF  FROM DESFOR  WHERE "_s).junta(FiltroCadastro(m.Valores));
    };
    const QString solucao = u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"_s;
    const auto codif = [](Linha l, Modulo) { return l.texto(u"CODIF"_s); };
    const QString invalido = u"CPF/CNPJ DO FORNECEDOR INVALIDO"_s;
    d.verificacoes = {
        {[](Linha l, Modulo) { return ApenasDigitos(l.texto(u"INSMF"_s)).isEmpty(); }, codif, invalido, solucao},
        {[](Linha l, Modulo) { return l.vazio(u"NOME"_s); }, codif, u"NOME DO FORNECEDOR INVALIDO"_s, solucao, true},
        {[](Linha l, Modulo) { return TipoFornecedor(l.texto(u"INSMF"_s)).isEmpty(); }, codif, invalido, solucao,
         true},
        {[](Linha l, Modulo) { return TipoFornecedor(l.texto(u"INSMF"_s)).isEmpty(); }, codif,
         u"TIPO DO FORNECEDOR INVALIDO"_s, solucao},
    };
    d.chave = codif;
    d.solucaoExcesso = solucao;
    d.campos = {{6, [](Linha, Modulo m) { return m.CodigoUnidadeGestora(EmpresaUnica(m.Valores)); }},
                CampoRegistro(14,
                              [](Linha l, Modulo) {
                                  const QString insmf = LimpaTexto(l.texto(u"INSMF"_s));
                                  const QString documento =
                                      insmf.trimmed().isEmpty() ? LimpaTexto(l.texto(u"CODIF"_s)) : insmf;
                                  return ZerosEsquerda(ApenasDigitos(documento), 14);
                              })
                    .chamado(u"CPF/CNPJ DO FORNECEDOR"_s),
                {80, FormatoCampo::Texto, u"NOME"_s},
                {1, [](Linha l, Modulo) { return TipoFornecedor(l.texto(u"INSMF"_s)); }},
                {6, FormatoCampo::Terminador}};
    return d;
}

DescricaoEscritor EscritorOrdenador()
{
    DescricaoEscritor d;
    d.caixa = 33;
    d.consulta = [](Modulo m) {
        // A term overlapping the period: begun by its end and not ended
        // before its start (no end date: still running).
        return ConsultaSQL(u" SELECT DISTINCT TABEMPRESA.CODAUDESP, O.CODIGO, O.NOME  FROM TCEPB_ORDENADOR O  INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = O.UNIDADE  WHERE  (O.DTPRESTACAO <= "_s)
            .valor(m.Valores.dataFinal())
            .texto(u" AND (O.DTPRESTACAO_FIM IS NULL OR O.DTPRESTACAO_FIM >= "_s)
            .valor(m.Valores.dataInicial())
            .texto(u")) "_s)
            .junta(FiltroEmpresa(m.Valores, u"TABEMPRESA.EMPRESA"_s));
    };
    d.campos = {{6, FormatoCampo::Numero, u"CODAUDESP"_s},
                {11, FormatoCampo::Numero, u"CODIGO"_s},
                {50, FormatoCampo::Texto, u"NOME"_s},
                {6, FormatoCampo::Terminador}};
    return d;
}
