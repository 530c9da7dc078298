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
    struct EstadoPcasp {
        QString receitaPadrao, despesaPadrao, planoPadrao, exercicioInicial;
    };
    struct Consulta {
        QString base;
        QString sql;
        std::vector<fb::Value> parametros;
    };

    QMap<QString, EstadoPcasp> estados; ///< ESTADOS_PCASP rows by UF
    QString pcasp = QStringLiteral("S"); ///< CADCLI.PCASP
    QString cgc;                         ///< CADCLI.CGC
    std::vector<Consulta> consultas;

    TabelaConsulta ConsultaPCASP(const QString &sql, const std::vector<fb::Value> &parametros) override
    {
        consultas.push_back({QStringLiteral("PCASP"), sql, parametros});
        const QString uf = parametros.empty() ? QString() : parametros[0].toString();
        const auto linha = estados.constFind(uf);
        if (sql.startsWith(QLatin1String("select UTILIZA_RECEITA_PADRAO"))) {
            return tabela({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"},
                          linha == estados.constEnd()
                              ? std::nullopt
                              : std::optional<QStringList>(QStringList{linha->receitaPadrao, linha->despesaPadrao, linha->planoPadrao}));
        }
        return tabela({"EXERC_INICIAL"}, linha == estados.constEnd()
                                             ? std::nullopt
                                             : std::optional<QStringList>(QStringList{linha->exercicioInicial}));
    }

    TabelaConsulta ConsultaBase(const QString &sql, const std::vector<fb::Value> &parametros) override
    {
        consultas.push_back({QStringLiteral("BASE"), sql, parametros});
        if (sql == QLatin1String("select cgc from cadcli"))
            return tabela({"CGC"}, QStringList{cgc});
        return tabela({"PCASP"}, QStringList{pcasp});
    }

    int quantas(const QString &base) const
    {
        return int(std::count_if(consultas.begin(), consultas.end(), [&](const Consulta &c) { return c.base == base; }));
    }

private:
    static TabelaConsulta tabela(const QStringList &nomes, const std::optional<QStringList> &linha)
    {
        std::vector<fb::Column> colunas;
        for (const QString &nome : nomes) {
            fb::Column coluna;
            coluna.name = coluna.alias = nome;
            colunas.push_back(coluna);
        }
        std::vector<std::vector<fb::Value>> linhas;
        if (linha) {
            std::vector<fb::Value> valores;
            for (const QString &texto : *linha)
                valores.emplace_back(texto);
            linhas.push_back(std::move(valores));
        }
        return TabelaConsulta(std::move(colunas), std::move(linhas));
    }
};
