#pragma once

#include "core/db/TConexao.h"
#include "tests/core/support/QtPrinters.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDatabase.h"
#include "platform/data/DataSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

/// A name as long as the column allows (80 characters).
#define SECRETARIA "SECRETARIA MUNICIPAL DE DESENVOLVIMENTO SOCIAL, TRABALHO E ASSISTENCIA AO IDOSOS"

/// The demo accounting database with rows added for the lookups' edge cases
/// (names with "CENT" at the start and inside, an apostrophe, a full-width
/// name, a link whose group no longer exists), built once per test suite;
/// the lookups only read it. Modal interactions are scripted.
class LookupDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scripts = new QTemporaryDir;
        const QString extra = scripts->filePath(QStringLiteral("lookup_rows.sql"));
        QFile file(extra);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'CENTRO DE ZOONOSES', 3, NULL);\n"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (4, 'FUNDO DESCENTRALIZADO', 3, 201099);\n"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (5, 'CONSORCIO D''AVILA', 3, NULL);\n"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (6, '" SECRETARIA "', 3, NULL);\n"
                   "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('009', '001', 'SEM GRUPO');\n"
                   "COMMIT;\n");
        file.close();
        database = new testsupport::TempDatabase({testsupport::fixturePath(QStringLiteral("kova_schema.sql")),
                                                  testsupport::fixturePath(QStringLiteral("kova_demo.sql")), extra});
        connection = new TConexao(QStringLiteral("Conexao"), QStringLiteral("NONE"));
        connection->Params = database->options();
    }
    static void TearDownTestSuite()
    {
        delete connection;
        delete database;
        delete scripts;
        connection = nullptr;
        database = nullptr;
        scripts = nullptr;
    }

    /// The values of `field` in every row, in the dataset's order.
    static QStringList column(data::DataSet &dataSet, const QString &field)
    {
        QStringList values;
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            values << dataSet.fieldByName(field).asString();
        return values;
    }

    /// Shows a form as the active window, so that focus moves as it would.
    static void showActive(QWidget &form)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    static inline QTemporaryDir *scripts = nullptr;
    static inline testsupport::TempDatabase *database = nullptr;
    static inline TConexao *connection = nullptr;
    testsupport::ScriptedInteraction interaction;
};
