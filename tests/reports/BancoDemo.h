#pragma once

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/report/Document.h"
#include "reports/annexes/PeriodoAnexos.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDatabase.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

/// The scripts of the demo municipality's accounting database.
inline QStringList scriptsDemo()
{
    return {testsupport::fixturePath(QStringLiteral("kova_schema.sql")),
            testsupport::fixturePath(QStringLiteral("kova_demo.sql"))};
}

/// March 2019 as the annex screen hands it over for a month click.
inline ParametrosAnexo marco(int empresa = 0, const QString &nome = QString())
{
    ParametrosAnexo p = ParametrosDoMes(3, 2019);
    p.empresa = empresa;
    p.nomeEmpresa = nome;
    return p;
}

/// Every text of a page, joined by line feeds.
inline QString textos(const report::Document &documento, int pagina)
{
    return documento.pageTexts(pagina).join(QLatin1Char('\n'));
}

/// The demo municipality's accounting database, one per test binary; the
/// tests that change rows run on a copy of their own (BancoProprio).
class BancoDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!banco) {
            banco = new testsupport::TempDatabase(scriptsDemo());
            conexao = new fb::Connection(banco->connect());
        }
    }

    static inline testsupport::TempDatabase *banco = nullptr;
    static inline fb::Connection *conexao = nullptr;
};

/// A copy of the demo database for one test, to add rows to.
struct BancoProprio {
    testsupport::TempDatabase banco{scriptsDemo()};
    fb::Connection conexao = banco.connect();

    void executa(const QString &sql) { fb::Statement::executeOnce(conexao, nullptr, sql); }
};

QT_BEGIN_NAMESPACE
/// Readable failures for the texts the tests compare.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE
