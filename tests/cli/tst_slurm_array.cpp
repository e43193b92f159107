// The README's Slurm job array, run on a real single-node cluster that the test brings up in a
// private folder (munged, slurmctld, slurmd on free ports) and takes down again by the process
// ids it started. Slurm's daemons run as root: without root the test is skipped.
#include "farm_runs.h"

#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Five clips for three array tasks leave no task without work, which the test relies on when it
// asks each task for a non-empty manifest.
const QStringList clips { "--clip", "25,10000000,00000200,,a", "--clip", "29.97d,00005900,00000300,,b",
    "--clip", "24,01000000,00000100,,c", "--clip", "30,02000000,00000112,,d", "--clip",
    "25,03000000,00000100,,e" };

// A TCP port nobody listens on now.
int freePort()
{
    // The address keeps port 0, so bind() lets the kernel choose a free port and getsockname()
    // reads it back in network byte order. Closing the socket frees the port for the daemon; a
    // failure gives 0.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    return bound ? ntohs(address.sin_port) : 0;
}

QString shortHostName()
{
    return QSysInfo::machineHostName().section('.', 0, 0);
}

void writeText(const QString& path, const QString& text, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    file.setPermissions(permissions);
}

// The daemons this test started, stopped when it ends, passed or failed: by the process ids
// in the pid files of its own folder, never by name.
class Daemons {
public:
    ~Daemons()
    {
        for (const QString& pidFile : pidFiles_) {
            QFile file(pidFile);
            const pid_t pid = file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
            // A missing or unreadable pid file gives 0, and kill() with 0 would signal the test's
            // own process group, with -1 every process it may reach, and with 1 the init process.
            if (pid <= 1)
                continue;
            ::kill(pid, SIGTERM);
            for (int i = 0; i < 50 && ::kill(pid, 0) == 0; ++i)
                ::usleep(100000);
            if (::kill(pid, 0) == 0)
                ::kill(pid, SIGKILL);
        }
    }
    // Newest first, so the destructor stops slurmd, then slurmctld, then munged, which the other
    // two authenticate through. Call it before starting a daemon, so that one that starts but
    // fails a later check is stopped too; a pid file that never appeared is skipped.
    void started(const QString& pidFile) { pidFiles_.prepend(pidFile); }

private:
    QStringList pidFiles_;
};

} // namespace

class TestSlurmArray : public QObject {
    Q_OBJECT
private slots:
    void arrayJobMakesOneRun();

private:
    // Runs a program to its end with SLURM_CONF set; its standard output, or a failure.
    QString run(const QString& program, const QStringList& arguments, int* status = nullptr);
    QString conf_;
};

QString TestSlurmArray::run(const QString& program, const QStringList& arguments, int* status)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SLURM_CONF", conf_);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(30000);
    // -1 stands for a program that did not start, crashed or ran beyond 30 seconds. The returned
    // text holds standard output and then standard error, so a failed check can show why.
    if (status)
        *status = ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

void TestSlurmArray::arrayJobMakesOneRun()
{
    if (::geteuid() != 0)
        QSKIP("the Slurm array job needs root, to run munged, slurmctld and slurmd; it runs in CI");
    for (const char* program :
        { "/usr/sbin/munged", "/usr/sbin/slurmctld", "/usr/sbin/slurmd", "/usr/bin/sbatch" })
        QVERIFY2(QFileInfo(program).isExecutable(),
            qPrintable(QString("%1 is missing: scripts/setup.sh installs slurm-wlm and munge").arg(program)));

    QTemporaryDir dir;
    const QString root = dir.path();
    // QTemporaryDir makes the folder accessible to its owner alone; 0755 lets the munge user,
    // under whom munged runs, reach its own subfolder.
    QFile::setPermissions(root,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::ExeOther);
    for (const char* folder : { "munge", "state", "spool", "log", "out", "manifests" })
        QVERIFY(QDir(root).mkpath(folder));
    // Declared after dir, so it is destroyed first: the destructor reads pid files in that folder,
    // which must still exist. It also runs when a failed QVERIFY leaves the function early.
    Daemons daemons;

    // munged insists on owning its folder, and on a socket folder everyone may pass through.
    const QString munge = root + "/munge";
    const QByteArray key = [] {
        QFile system("/etc/munge/munge.key");
        if (system.open(QIODevice::ReadOnly))
            return system.readAll();
        QFile random("/dev/urandom");
        return random.open(QIODevice::ReadOnly) ? random.read(1024) : QByteArray();
    }();
    QVERIFY(key.size() >= 32);
    QFile keyFile(munge + "/key");
    QVERIFY(keyFile.open(QIODevice::WriteOnly) && keyFile.write(key) == key.size());
    keyFile.close();
    // Ownership changes after the key is written, so that -R covers the key too; 0711 then lets
    // others pass through to the socket without listing the folder.
    QCOMPARE(QProcess::execute("chown", { "-R", "munge:munge", munge }), 0);
    QCOMPARE(QProcess::execute("chmod", { "0400", munge + "/key" }), 0);
    QCOMPARE(QProcess::execute("chmod", { "0711", munge }), 0);
    daemons.started(munge + "/pid");
    // su names a shell itself, because a service account often has no login shell. munged goes to
    // the background, so the end of this command does not yet mean that it answers; the wait for
    // its socket does that.
    QCOMPARE(QProcess::execute("su",
                 { "-s", "/bin/sh", "munge", "-c",
                     QString("/usr/sbin/munged --key-file=%1/key --socket=%1/sock --pid-file=%1/pid "
                             "--log-file=%1/log --seed-file=%1/seed")
                         .arg(munge) }),
        0);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(munge + "/sock"), 10000);

    const QString host = shortHostName();
    conf_ = root + "/slurm.conf";
    // Each numbered marker is filled at all its places: %4, the private folder, keeps state,
    // spool, pid files and logs away from any Slurm installed on the machine, and AuthInfo points
    // to the test's own munged.
    writeText(conf_,
        QString(
            "ClusterName=pwtest\nSlurmctldHost=%1\nSlurmctldPort=%2\nSlurmdPort=%3\nSlurmUser=root\n"
            "AuthType=auth/munge\nAuthInfo=socket=%4/munge/sock\nCredType=cred/munge\n"
            "ProctrackType=proctrack/linuxproc\nTaskPlugin=task/none\nSelectType=select/cons_tres\n"
            "SelectTypeParameters=CR_Core\nStateSaveLocation=%4/state\nSlurmdSpoolDir=%4/spool\n"
            "SlurmctldPidFile=%4/slurmctld.pid\nSlurmdPidFile=%4/slurmd.pid\n"
            "SlurmctldLogFile=%4/log/slurmctld.log\nSlurmdLogFile=%4/log/slurmd.log\nReturnToService=2\n"
            "MpiDefault=none\nJobCompType=jobcomp/none\nNodeName=%1 CPUs=%5 RealMemory=1000 State=UNKNOWN\n"
            "PartitionName=main Nodes=%1 Default=YES MaxTime=INFINITE State=UP\n")
            .arg(host)
            .arg(freePort())
            .arg(freePort())
            .arg(root)
            .arg(QThread::idealThreadCount()),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    int status = 0;
    daemons.started(root + "/slurmctld.pid");
    // Started without -D, the daemon goes to the background and the command returns, so status 0
    // tells only that the launch worked; the node state below tells that slurmd has registered.
    const QString ctld = run("/usr/sbin/slurmctld", { "-f", conf_ }, &status);
    QVERIFY2(status == 0, qPrintable(ctld));
    daemons.started(root + "/slurmd.pid");
    const QString slurmd = run("/usr/sbin/slurmd", { "-f", conf_ }, &status);
    QVERIFY2(status == 0, qPrintable(slurmd));
    const auto nodeState = [this] { return run("sinfo", { "-h", "-o", "%T" }).trimmed(); };
    QTRY_VERIFY2_WITH_TIMEOUT(nodeState() == "idle", qPrintable("the node is " + nodeState()), 30000);

    // The job script of the README, with this test's list and folders.
    const QString farm = root + "/farm";
    QString script = "#!/bin/sh\nexec '" PW_RENDER_CLI "'";
    for (const QString& argument : clips + QStringList { "--quiet", "--out", farm, "--skip-existing" })
        script += " '" + argument + "'";
    // Array indices start at 0 and shards at 1: with --array=0-2, index 0 becomes --shard 1/3 and
    // index 2 becomes 3/3.
    script += " --shard $((SLURM_ARRAY_TASK_ID+1))/$SLURM_ARRAY_TASK_COUNT"
              " --manifest "
        + root + "/manifests/$SLURM_ARRAY_TASK_ID.jsonl\n";
    writeText(root + "/render.sh", script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString job = run("sbatch",
        { "--array=0-2", "--parsable", "-o", root + "/out/slurm-%A_%a.out", root + "/render.sh" }, &status)
                            .trimmed();
    QVERIFY2(status == 0, qPrintable(job));
    // --parsable made sbatch print the bare job id, which squeue takes here; without a header,
    // empty output means that no task is left.
    const auto queued = [&] { return run("squeue", { "-h", "-j", job }).trimmed(); };
    QTRY_VERIFY2_WITH_TIMEOUT(queued().isEmpty(), qPrintable("still queued: " + queued()), 40000);

    const QString whole = root + "/whole";
    QCOMPARE(runCli(clips + QStringList { "--quiet", "--out", whole }).exitCode, 0);
    const QMap<QString, QByteArray> expected = folderContents(whole);
    QCOMPARE(expected.size(), 5);
    QMap<QString, QByteArray> made = folderContents(farm);
    for (auto file = made.begin(); file != made.end();) {
        // The single run had no --skip-existing and so left no records; they must go before the
        // names are compared. erase() returns the next entry, so only the other branch advances.
        if (file.key().endsWith(".pw-made")) // the records of --skip-existing
            file = made.erase(file);
        else
            ++file;
    }
    QCOMPARE(made.keys(), expected.keys());
    for (auto file = expected.begin(); file != expected.end(); ++file)
        QVERIFY2(made.value(file.key()) == file.value(), qPrintable(file.key()));
    QStringList named;
    for (int task = 0; task < 3; ++task) {
        const QList<QJsonObject> lines = manifestLines(root + QString("/manifests/%1.jsonl").arg(task));
        QVERIFY2(!lines.isEmpty(), qPrintable(QString("task %1 wrote no manifest").arg(task)));
        for (const QJsonObject& line : lines)
            named << QFileInfo(line.value("output").toString()).fileName();
    }
    named.sort();
    QCOMPARE(named, expected.keys());
}

QTEST_GUILESS_MAIN(TestSlurmArray)
#include "tst_slurm_array.moc"
