#pragma once

#include "pcasp/CatalogoContaCorrente.h"
#include "pcasp/IPCASP.h"
#include "pcasp/IPCASPDataAccess.h"
#include "pcasp/TPCASPConfiguracao.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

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

    std::shared_ptr<IPCASPDespesaResult> GetDespesa(const QString &natureza) override;
    std::shared_ptr<IPCASPReceitaResult> GetReceita(const QString &receita) override;
    int GetNiveisReceita() const override;
    QString GetMascaraReceita() const override;
    int GetSubdesdobroPadrao(const QString &uf) const override;
    QString GetContaParEvento(const QString &conta) override;
    std::optional<QString> GetInfoComplementarMSC(int Tipo, const QString &Parte) const override;
    std::optional<QByteArray> GetArquivoAuxiliar(const QString &nome) override;
    QString GetFiltroRecursoLivre(const QString &alias) const override;
    bool ExisteNaturezaDespesa(const QString &natureza, bool analitica) override;
    QString GetFiltroNaturezaDespesa(const QString &natureza) override;
    QString GetFiltroFonteRecurso(const QString &alias, int grupo, ListaMarcavel *lista) const override;
    QString GetFiltroFonteRecursoDetalhado(const QString &alias, const QString &aliasAnterior, int grupo,
                                           ListaMarcavel *lista) const override;
    bool ExisteMovimento(int mes, const QString &empresa) override;
    bool GetDetalhamentoFonte(ListaComValores *lista, const QString &fonte) const override;

private:
    /// A row of the national expense-nature list: category, group, modality,
    /// element, unfolding and kind ("S" synthetic, "A" analytic).
    using NaturezaNacional = std::array<QString, 6>;

    /// The national list of the exercise, read on first use and kept.
    const std::vector<NaturezaNacional> &CarregaNaturezas();
    /// Whether a national row begins with the first `niveis` levels given.
    bool TemNatureza(const NaturezaNacional &niveis, int quantos) const;
    /// A question to one of the databases with the given named values.
    std::unique_ptr<data::DataSet> Consulta(bool referencia, const QString &sql,
                                            std::initializer_list<std::pair<const char *, fb::Value>> valores);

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
    std::optional<std::vector<NaturezaNacional>> CdsNMSC; ///< the national natures cache
};
