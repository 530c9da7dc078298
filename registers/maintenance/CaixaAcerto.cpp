/*
 * Defines the fixed data for the three boxes of the reference-month tool. Each entry names the
 * table and key column that TDM_Acerto updates, the messages it shows, and the pieces of the
 * search window it opens.
 */
#include "registers/maintenance/CaixaAcerto.h"

// The list is built once, on the first call, and the same vector is returned afterwards.
const std::vector<CaixaAcerto> &CaixasAcerto()
{
    // Field order follows CaixaAcerto: title, label, table, key, two messages, search caption,
    // base SELECT, code condition, description condition and copied column. The programme search
    // also joins the programme objectives table and the unit search joins DESORC, so DISTINCT
    // folds the rows these joins repeat.
    static const std::vector<CaixaAcerto> caixas = {
        {QStringLiteral(u" Acerto de Cadastro de Programas (Orçamento) "), QStringLiteral("Informe o Programa:"),
         QStringLiteral("TABPROGRAMA"), QStringLiteral("PROGRAMA"),
         QStringLiteral("Digite um Programa Antes de Executar ..."),
         QStringLiteral(u"Programa Não Encontrada, Verifique a Existencia dessa Conta"),
         QStringLiteral("   Localizar Programa"),
         QStringLiteral(" SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A "
                        " LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA "),
         QStringLiteral(" where UPPER(A.PROGRAMA) LIKE "), QStringLiteral(" AND UPPER(A.NOME) LIKE "),
         QStringLiteral("PROGRAMA")},
        {QStringLiteral(u" Acerto de Cadastro de Ação (Orçamento)"), QStringLiteral(u"Informe a Ação:"),
         QStringLiteral("TABPROJATIV"), QStringLiteral("PROJATIV"),
         QStringLiteral(u"Digite uma Ação Antes de Executar ..."),
         QStringLiteral(u"Ação Não Encontrada, Verifique a Existencia dessa Conta"),
         QStringLiteral(u"   Localizar Ação"),
         QStringLiteral(" SELECT DISTINCT PROJATIV, NOME, DT_INSERIR  FROM TABPROJATIV "),
         QStringLiteral(" where UPPER(PROJATIV) LIKE "), QStringLiteral(" And UPPER(NOME) LIKE "),
         QStringLiteral("PROJATIV")},
        {QStringLiteral(u" Acerto de Cadastro de Unidades Orçamentárias (Orçamento)"),
         QStringLiteral("Informe a Unidade:"), QStringLiteral("TABUNIDADE"), QStringLiteral("CODLO"),
         QStringLiteral("Digite uma Unidade Antes de Executar ..."),
         QStringLiteral(u"Unidade Orçamentária Não Encontrada, Verifique a Existencia dessa Unidade"),
         QStringLiteral(u"   Localizar Unidade Orçamentária"),
         QStringLiteral(" SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR "
                        " FROM TABUNIDADE  LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO "),
         QStringLiteral(" where UPPER(TABUNIDADE.CODLO) LIKE "), QStringLiteral(" AND UPPER(NOME) LIKE "),
         QStringLiteral("CODLO")},
    };
    // Screen order is programme, action, budget unit.
    return caixas;
}
