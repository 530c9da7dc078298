/*
 * Stands in for the service's data access in tests, answering from public fields that a test
 * fills: `estados` holds ESTADOS_PCASP rows by state, and `pcasp` and `cgc` hold the CADCLI
 * values. Each call is first appended to `consultas`, and `quantas` counts the calls sent to one
 * base. The answer is then built by `tabela` as a one-table in-memory data set. `ConsultaPCASP`
 * picks its answer from the start of the SQL text, and `ConsultaBase` from an exact SQL match.
 */
#pragma once

#include "pcasp/IPCASPDataAccess.h"

#include <QMap>
#include <QStringList>
#include <algorithm>
#include <optional>

/// A data access that answers the service's questions from rows held in
/// memory, filtering ESTADOS_PCASP by the bound state as the database would,
/// and records every question asked.
class DataAccessFalso : public IPCASPDataAccess {
public:
    // One ESTADOS_PCASP row. `ConsultaPCASP` returns the first three fields as the UTILIZA_*
    // columns, in this order, and the last as EXERC_INICIAL.
    struct EstadoPcasp {
        QString receitaPadrao, despesaPadrao, planoPadrao, exercicioInicial;
    };
    // One recorded call. `base` is "PCASP" or "BASE" after the method that received it, which is
    // what `quantas` filters on.
    struct Consulta {
        QString base;
        QString sql;
        data::Params parametros;
    };

    QMap<QString, EstadoPcasp> estados; ///< ESTADOS_PCASP rows by UF
    QString pcasp = QStringLiteral("S"); ///< CADCLI.PCASP
    QString cgc;                         ///< CADCLI.CGC
    std::vector<Consulta> consultas;

    std::unique_ptr<data::DataSet> ConsultaPCASP(const QString &sql, const data::Params &parametros) override
    {
        consultas.push_back({QStringLiteral("PCASP"), sql, parametros});
        // A state with no row leaves `achou` false. Both answers then keep their columns but carry
        // no record, as an empty result from the database would.
        const auto linha = estados.constFind(parametros.value(QStringLiteral("UF")).toString());
        const bool achou = linha != estados.constEnd();
        // Only this prefix is checked. Any other PCASP text is answered as the initial-exercise
        // question.
        if (sql.startsWith(QLatin1String("select UTILIZA_RECEITA_PADRAO"))) {
            return tabela({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"},
                          achou ? std::optional<QStringList>(QStringList{linha->receitaPadrao, linha->despesaPadrao,
                                                                         linha->planoPadrao})
                                : std::nullopt);
        }
        return tabela({"EXERC_INICIAL"},
                      achou ? std::optional<QStringList>(QStringList{linha->exercicioInicial}) : std::nullopt);
    }

    std::unique_ptr<data::DataSet> ConsultaBase(const QString &sql, const data::Params &parametros) override
    {
        consultas.push_back({QStringLiteral("BASE"), sql, parametros});
        // This is an exact, case-sensitive comparison. Every other text, including this query
        // written differently, gets the PCASP column.
        if (sql == QLatin1String("select cgc from cadcli"))
            return tabela({"CGC"}, QStringList{cgc});
        return tabela({"PCASP"}, QStringList{pcasp});
    }

    int quantas(const QString &base) const
    {
        return int(std::count_if(consultas.begin(), consultas.end(), [&](const Consulta &c) { return c.base == base; }));
    }

private:
    // Builds one 30-character string field per name. With a row, it appends the row and moves to
    // it so fields read at once. Without one, the set is created and left empty.
    static std::unique_ptr<data::DataSet> tabela(const QStringList &nomes, const std::optional<QStringList> &linha)
    {
        auto dados = std::make_unique<data::DataSet>();
        for (const QString &nome : nomes)
            dados->addField(data::FieldDef(nome, data::FieldType::String, 30));
        dados->createDataSet();
        if (linha) {
            // The row's texts become values in field order.
            std::vector<fb::Value> valores(linha->begin(), linha->end());
            dados->appendRecord(valores);
            dados->first();
        }
        return dados;
    }
};
