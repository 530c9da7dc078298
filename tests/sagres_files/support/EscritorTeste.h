#pragma once

#include "core/helpers/Formatadores.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/skeleton/DescricaoEscritor.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"

#include <QString>

namespace testsupport {

/// A writer built for the tests over the entities of the run: one record per
/// entity with every kind of field (managing unit, number, text, amount,
/// date, text as it is with "Ç" and "Ã", terminator; 84 characters), and one
/// check: an entity of a type other than 1 is rejected with its number as ID.
inline DescricaoEscritor EscritorTeste(int caixa)
{
    DescricaoEscritor d;
    d.caixa = caixa;
    d.seq = 9;
    d.tipo = QStringLiteral("ENTIDADE");
    d.consulta = [](TDM_GeraArquivoTXT &m) {
        return ConsultaSQL(QStringLiteral(
                               "SELECT E.EMPRESA, E.NOME, E.TIPO, CAST(E.EMPRESA * 1234.5 AS NUMERIC(15,2)) AS "
                               "VALOR, E.DATA_INICIO, 'A\u00C7\u00C3O' AS BRUTO FROM TABEMPRESA E WHERE E.EMPRESA IS "
                               "NOT NULL "))
            .junta(FiltroEmpresa(m.Valores, QStringLiteral("E.EMPRESA")))
            .texto(QStringLiteral(" ORDER BY E.EMPRESA"));
    };
    d.verificacoes = {{[](const LinhaConsulta &l, TDM_GeraArquivoTXT &) { return l.inteiro(QStringLiteral("TIPO")) != 1; },
                       [](const LinhaConsulta &l, TDM_GeraArquivoTXT &) { return l.texto(QStringLiteral("EMPRESA")); },
                       QStringLiteral("ENTIDADE DE OUTRO TIPO"), QStringLiteral("INFORME O TIPO DA ENTIDADE")}};
    d.campos = {{6, FormatoCampo::UnidadeGestora, QStringLiteral("EMPRESA")},
                {4, FormatoCampo::Numero, QStringLiteral("EMPRESA")},
                {40, FormatoCampo::Texto, QStringLiteral("NOME")},
                {16, FormatoCampo::Valor, QStringLiteral("VALOR")},
                {8, FormatoCampo::Data, QStringLiteral("DATA_INICIO")},
                {4, FormatoCampo::ComoEsta, QStringLiteral("BRUTO")},
                {6, FormatoCampo::Terminador}};
    return d;
}

/// Registers the test writer on each of the given boxes.
inline void RegistraEscritorTeste(TDM_GeraArquivoTXT &modulo, std::initializer_list<int> caixas)
{
    for (int caixa : caixas)
        modulo.Escritores[caixa] = [caixa](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, EscritorTeste(caixa)); };
}

/// Puts on the box a writer like the test writer whose query returns no row.
inline void RegistraEscritorVazio(TDM_GeraArquivoTXT &modulo, int caixa)
{
    modulo.Escritores[caixa] = [caixa](TDM_GeraArquivoTXT &m) {
        DescricaoEscritor d = EscritorTeste(caixa);
        d.consulta = [](TDM_GeraArquivoTXT &) {
            return ConsultaSQL(QStringLiteral("SELECT E.EMPRESA, E.NOME, E.TIPO, E.EMPRESA AS VALOR, E.DATA_INICIO, "
                                              "'X' AS BRUTO FROM TABEMPRESA E WHERE 1 = 0"));
        };
        ExecutaEscritor(m, d);
    };
}

} // namespace testsupport
