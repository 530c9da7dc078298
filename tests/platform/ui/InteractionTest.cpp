#include "platform/ui/Interaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// The widget interaction's opener, with a PATH that holds only a stand-in
/// "xdg-open" ending with `saida` (or no opener at all when `saida` is
/// negative), restored afterwards.
class OpenerTest : public ::testing::Test {
protected:
    void instalaAbridor(int saida)
    {
        if (saida < 0)
            return;
        QFile script(m_pasta.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(saida).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// Whether the opener reported a failure for `documento`.
    bool falhou(const QString &documento)
    {
        bool falha = false;
        ui::Interaction::current().openDocument(documento, QStringLiteral("::/IDH_Topic190.htm"),
                                                [&] { falha = true; });
        // The opener is not waited for: its end arrives later, from the event
        // loop, and the watcher then goes away.
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QCoreApplication::instance()->findChildren<QProcess *>().isEmpty(); }, 5000));
        return falha;
    }

    void SetUp() override
    {
        m_path = qgetenv("PATH");
        qputenv("PATH", m_pasta.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("PATH", m_path); }

    QTemporaryDir m_pasta;
    QByteArray m_path;
};

TEST_F(OpenerTest, anOpenerThatFailsIsReported)
{
    instalaAbridor(3); // xdg-open's "no program for this kind of file"
    EXPECT_TRUE(falhou(QStringLiteral("/tmp/KOVA9.chm")));
}

TEST_F(OpenerTest, noOpenerAtAllIsReported)
{
    instalaAbridor(-1);
    EXPECT_TRUE(falhou(QStringLiteral("/tmp/KOVA9.chm")));
}

TEST_F(OpenerTest, anOpenerThatSucceedsReportsNothing)
{
    instalaAbridor(0);
    EXPECT_FALSE(falhou(QStringLiteral("/tmp/KOVA9.chm")));
}

} // namespace
