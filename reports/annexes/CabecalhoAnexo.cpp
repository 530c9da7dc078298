/*
 * Builds the four header texts of the annex reports and registers them with the report hooks,
 * which set each label's text as it prints. TituloAnexo, ReferenciaAnexo, EntidadeAnexo and
 * PrestacaoContas each compute one line from the annex and the parameters. RegistraCabecalho
 * computes all four once and registers one callback per label.
 */
#include "reports/annexes/CabecalhoAnexo.h"

#include "platform/report/Hooks.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

QString TituloAnexo(Anexo anexo)
{
    static const std::array<QString, 8> titulos = {
        u"RELAÇÃO DE EMPENHOS EMITIDOS"_s,
        u"RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO"_s,
        u"RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR"_s,
        u"BENS INCORPORADOS"_s,
        u"QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)"_s,
        u"DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO"_s,
        u"DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO - DETALHADO"_s,
        u"EMISSÃO DOS DECRETOS"_s,
    };
    return titulos[std::size_t(anexo)];
}

QString ReferenciaAnexo(Anexo anexo, const ParametrosAnexo &p)
{
    // The month's name is trimmed and upper-cased, so " março " prints as "MARÇO".
    if (anexo == Anexo::I)
        return u"REFERÊNCIA : "_s + p.nomeMes.trimmed().toUpper() + u" DE "_s + QString::number(p.exercicio);
    return u"EXERCÍCIO : "_s + QString::number(p.exercicio);
}

QString EntidadeAnexo(const ParametrosAnexo &p)
{
    if (p.consolidado())
        return u"ENTIDADE: CONSOLIDADO"_s;
    // The name is cut to 50 characters before it is trimmed, so trailing spaces inside those 50
    // are dropped too.
    return u"ENTIDADE: "_s + p.nomeEmpresa.left(50).trimmed().toUpper();
}

QString PrestacaoContas(int exercicio)
{
    return u"PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE "_s + QString::number(exercicio);
}

void RegistraCabecalho(report::Hooks &hooks, Anexo anexo, const ParametrosAnexo &p)
{
    // Each lambda captures its text by value, so a callback works after p and anexo are gone.
    const std::array<std::pair<QString, QString>, 4> textos = {{
        {u"lblPrestacao"_s, PrestacaoContas(p.exercicio)},
        {u"lblPeriodo"_s, TituloAnexo(anexo)},
        {u"LReferencia"_s, ReferenciaAnexo(anexo, p)},
        {u"ppEntidade"_s, EntidadeAnexo(p)},
    }};
    for (const auto &[nome, texto] : textos)
        hooks.onElement(nome, [texto](report::ElementPrint &impressao) { impressao.text = texto; });
}
