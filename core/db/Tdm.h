#pragma once

#include "core/db/ComandoSQL.h"
#include "core/db/ControleTransacao.h"
#include "core/db/ProvedorConexao.h"
#include "core/db/TConexao.h"
#include "pcasp/IPCASP.h"
#include "platform/data/DataSet.h"

#include <memory>

/// The database module: the only owner of database connections. `Conexao`
/// reaches the year's accounting database ("KOVA" + year + ".FDB"), on which
/// every data module runs its queries; `ConexaoPCASP` the reference database
/// "TCE_PCASP.FDB" of the chart-of-accounts translation. It holds the
/// entity's row (`CdsCliente`), the managing units (`cdsempresa`), scratch
/// datasets and statements other screens borrow, the report data of the
/// logo and the entity, the one transaction handle every data module shares
/// (`TransacaoBanco`, driven through `Transacao`) and the module's translation
/// service `PCASP_OBJ`.
///
/// Creating it connects: a missing database or client library shows its box
/// and asks the application to end; errors reach the application-wide
/// handler. One instance lives in `dm` from the main window's creation to the
/// end of the run.
class Tdm {
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    TConexao Conexao;
    TConexao ConexaoPCASP;
    /// The shared transaction of every data module (see ControleTransacao).
    ControleTransacao TransacaoBanco;

private:
    ProvedorConexao m_provCliente;
    ProvedorConexao m_provEmpresa;
    ProvedorConexao m_provAux;
    ProvedorConexao m_provAux2;
    ProvedorConexao m_provCli;
    ProvedorConexao m_provPCASP;
    ProvedorConexao m_provOrdenador;
    ProvedorConexao m_provLogo;
    ProvedorConexao m_provClienteRelatorio;

public:
    data::DataSet CdsCliente;     ///< "select * from cadcli": mexer, est, clnt1 ...
    data::DataSet cdsempresa;     ///< the managing units by EMPRESA
    data::DataSet cdsAux;         ///< scratch, SQL set by the caller, key-only updates
    data::DataSet CdsAux2;        ///< the same
    data::DataSet cdsCli;         ///< "select * from CADCLI", not opened here
    data::DataSet cdsPCASP;       ///< scratch on the reference database
    data::DataSet cdsORDENADOR;   ///< one expense authoriser by CPF and UNIDADE
    data::DataSet qrLogo;         ///< the report logo, "select * from logo"
    data::DataSet ClientDataSet1; ///< the report header's entity rows
    ComandoSQL qrAux;
    ComandoSQL QrPcasp;

    /// The module's chart-of-accounts translation service, for the entity's
    /// state and exercise year; empty when building it failed.
    std::shared_ptr<IPCASP> PCASP_OBJ;

    /// Drives the shared transaction: "BEGIN", "COMMIT", "ROLLBACK".
    void Transacao(const QString &palavra) { TransacaoBanco.Transacao(palavra); }

    /// Closes `Conexao` and opens it again after a lost connection; the open
    /// transaction handles, which pointed at the dead connection, are dropped.
    void Reconecta();

private:
    void DataModuleCreate();
    void ConexaoBeforeConnect();
    void ConexaoPCASPBeforeConnect();
    void montaDatasets();
};

/// The database module while it exists.
extern Tdm *dm;
