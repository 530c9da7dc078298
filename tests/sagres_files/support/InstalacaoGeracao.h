#pragma once

#include "core/db/Tdm.h"
#include "platform/fb/Statement.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/writers/EscritoresPrograma.h"
#include "sagres_files/run/TelaMemoria.h"
#include "tests/core/support/InstalacaoKova.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace testsupport {

/// A throwaway installation of the accounting product with the demo
/// municipality's databases of 2019 (stand-alone: KOVA.INI beside the
/// pretended executable names the data folder; the table-definition folder
/// holds the PCASP database and the court table the run asks for) and an
/// output folder `saida()`. Nothing is opened.
class InstalacaoDemo {
public:
    InstalacaoDemo()
    {
        QDir().mkpath(pastaDados());
        QDir().mkpath(pastaTabdef());
        QDir().mkpath(saida());
        copia({fixturePath(QStringLiteral("kova_schema.sql")), fixturePath(QStringLiteral("kova_demo.sql"))},
              QStringLiteral("NONE"), pastaDados() + QStringLiteral("KOVA2019.FDB"));
        copia({fixturePath(QStringLiteral("pcasp_schema.sql")), fixturePath(QStringLiteral("pcasp_demo.sql"))},
              QStringLiteral("WIN1252"), pastaTabdef() + QStringLiteral("TCE_PCASP.FDB"));
        InstalacaoKova::escreve(pastaTabdef() + QStringLiteral("TCEPB_SUBELEMDESP_2013.XML"), "<DATAPACKET/>");
        m_instalacao.escreveIni("Ano=2019\r\nCaminho_Base_Dados=" + raizBase().toUtf8() + "\r\n");
    }

    /// The folder the "Caminho_Base_Dados" key names.
    QString raizBase() const { return m_instalacao.pasta(QStringLiteral("KOVA_8/Cidades/DEMO/")); }
    /// The year's data and database folder (path codes "D" and "B").
    QString pastaDados() const { return raizBase() + QStringLiteral("ARQ2019/"); }
    QString pastaTabdef() const { return m_instalacao.pasta(QStringLiteral("KOVA_8/TABDEF/")); }
    QString pastaBin() const { return m_instalacao.pastaBin(); }
    QString saida() const { return m_instalacao.pasta(QStringLiteral("saida/")); }

private:
    static void copia(const QStringList &scripts, const QString &charSet, const QString &destino)
    {
        const TempDatabase banco(scripts, charSet);
        ASSERT_TRUE(QFile::copy(banco.path(), destino)) << destino.toStdString();
        QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    InstalacaoKova m_instalacao;
};

/// The demo installation with the database module `dm` open, a headless
/// generation screen and its data module, and a scripted interaction that
/// answers every message box.
class InstalacaoGeracao : public InstalacaoDemo {
public:
    InstalacaoGeracao()
    {
        m_dm = std::make_unique<Tdm>();
        criaModulo();
    }
    ~InstalacaoGeracao()
    {
        modulo.reset();
        m_dm.reset();
    }
    InstalacaoGeracao(const InstalacaoGeracao &) = delete;
    InstalacaoGeracao &operator=(const InstalacaoGeracao &) = delete;

    /// Builds the data module afresh over a fresh headless screen.
    void criaModulo()
    {
        modulo.reset();
        tela = std::make_unique<TelaMemoria>();
        modulo = std::make_unique<TDM_GeraArquivoTXT>(tela->tela(), EscritoresPrograma());
        tela->liga(*modulo);
    }

    /// Chooses a month of the list ("03 - Março") as the user would.
    void escolheMes(int indice)
    {
        tela->cboMesSAGRES.defineIndice(indice);
        modulo->_CboMesChange(tela->cboMesSAGRES.texto());
    }
    /// Fills the screen for a run of the demo's town hall (entity 1, managing
    /// unit 201045) into the output folder, with exactly the given boxes.
    void preenche(const std::vector<int> &caixas)
    {
        tela->edcaminho.defineTexto(saida());
        tela->edempresa.defineTexto(QStringLiteral("1"));
        tela->edunidade.defineTexto(QStringLiteral("201045"));
        tela->marca(caixas);
    }

    /// Runs a statement on the accounting database, committed at once.
    void executa(const QString &sql, std::vector<fb::Value> valores = {})
    {
        fb::Statement::executeOnce(dm->Conexao.Conexao(), nullptr, sql, std::move(valores));
    }
    fb::Value consulta(const QString &sql, std::vector<fb::Value> valores = {})
    {
        return fb::Statement::queryScalar(dm->Conexao.Conexao(), nullptr, sql, std::move(valores))
            .value_or(fb::Value());
    }

    ScriptedInteraction interacao;
    std::unique_ptr<TelaMemoria> tela;
    std::unique_ptr<TDM_GeraArquivoTXT> modulo;

private:
    std::unique_ptr<Tdm> m_dm;
};

} // namespace testsupport
