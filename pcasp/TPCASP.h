#pragma once

#include "pcasp/CatalogoContaCorrente.h"
#include "pcasp/IPCASP.h"
#include "pcasp/IPCASPDataAccess.h"
#include "pcasp/TPCASPConfiguracao.h"

#include <memory>
#include <optional>

/// The translation service for one entity. Construction reads the entity's
/// PCASP flag (and, for MG, its CNPJ) from the accounting database and the
/// state's row of ESTADOS_PCASP from the reference database, and decides
/// which state's tables apply; database and conversion errors propagate, and
/// then no service exists. The data access is shared with the service and the
/// catalogue must outlive it.
class TPCASP final : public IPCASP {
public:
    TPCASP(const QString &Estado, const QString &Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
           const TPCASPConfiguracao &Configuracao = {},
           const CatalogoContaCorrente &Catalogo = CatalogoContaCorrente::sistema());

    bool GetUtilizaPcasp() override;
    bool GetUtilizaPcaspGrupoUF() override;
    bool GetUtilizaPlanoPadrao() const override { return FUtilizaPlanoPadrao; }
    QString GetUF_RECEITA() const override { return F_UF_RECEITA; }
    QString GetUF_DESPESA() const override { return F_UF_DESPESA; }
    QString GetUF_PLANO() const override { return F_UF_PLANO; }
    bool GetNovaReceita() const override;
    std::optional<ValorContaCorrente> GetContaCorrente(int Tipo, const QString &Parte) const override;

private:
    /// The entity's state as the parameter UF of the reference questions.
    data::Params ParametroUF() const;
    void LeFiltroFonte(const TPCASPConfiguracao &Configuracao);
    void CarregaUFs();
    bool ConsultaUtilizaPcasp();

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    const CatalogoContaCorrente &FCatalogo;
    bool FPCASPAtivo = false;
    QString FExercicio;
    QString FEstado;
    QString FFiltroFonte;
    std::optional<bool> FUtilizaPcasp; ///< computed on first GetUtilizaPcasp()
    bool FUtilizaPlanoPadrao = false;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
};
