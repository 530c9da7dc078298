#pragma once

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/ValueText.h"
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

/// An amount as the annexes print it.
inline QString dinheiro(const fb::Value &valor)
{
    return report::ValueText::format(valor, QStringLiteral("#,0.00;-#,0.00"));
}

/// The `n` texts that follow the last text equal to `rotulo` on a page
/// (compared without the blanks a fixed-width column pads it with).
inline QStringList depoisDe(const report::Document &documento, int pagina, const QString &rotulo, int n)
{
    QStringList textos = documento.pageTexts(pagina);
    for (QString &texto : textos)
        texto = texto.trimmed();
    const qsizetype i = textos.lastIndexOf(rotulo);
    return i < 0 ? QStringList() : textos.mid(i + 1, n);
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
