#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>

/// One running program per user and installation. The copy that runs holds a lock file for
/// its whole life (`Trava`); the lock alone decides who runs, so a second
/// start never runs beside a working first one, however long that one takes
/// to answer. The first copy also listens on a local socket beside the lock
/// (only that user may connect), through which a later start asks it to
/// restore and raise its main window before ending. Lock and socket live in
/// one folder of the user (`PastaTravas`), so every copy finds them whatever
/// its temporary folder.
class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(const QString &nome = NomePadrao(), QObject *parent = nullptr);

    /// Takes the lock file; false when another live copy holds it (this start
    /// must then end). A lock left by a copy that died is taken over.
    bool Trava();
    /// Asks the running instance, if any, to come to the front; true when it
    /// answered that it did.
    bool AtivaOutra();
    /// Starts answering later starts: `ativa` brings this instance to the
    /// front. Needs the lock (Trava); false without it or when listening fails.
    bool Escuta(std::function<void()> ativa);

    /// "pravolt2019-" + the user's id + "-" + a short digest of the
    /// executable's folder: copies of other installations run on their own.
    static QString NomePadrao();
    /// The user's folder of instance locks and sockets: the runtime folder
    /// (XDG_RUNTIME_DIR), else ".cache/pravolt2019" in the home folder,
    /// created for the user alone. Never the temporary folder: two copies
    /// started with different TMPDIR must find each other.
    static QString PastaTravas();
    /// An instance name as a path: itself when it is one, otherwise in
    /// PastaTravas.
    static QString Caminho(const QString &nome);
    /// The lock file of an instance name: beside its path (Caminho).
    static QString ArquivoTrava(const QString &nome);
    /// The process holding the lock of `nome`, 0 when none holds it.
    static qint64 DonoTrava(const QString &nome = NomePadrao());
    /// The processes holding the instance lock of any installation of this user.
    static QList<qint64> DonosTravas();

private:
    void atende();

    QString m_nome;
    QLockFile m_trava;
    QLocalServer m_servidor;
    std::function<void()> m_ativa;
};
