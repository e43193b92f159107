// Two renders at once in two processes, as on a render machine: two runs of the real
// pulsewright-render with different sizes and codecs into different folders, sharing one
// temporary folder. Each must make exactly its own movie.

#include "movie_reading.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

struct Job {
    QString size;
    QString codec;
    QString rate;
    QString in; // timecode text as typed
    int frames = 0;
};

} // namespace

class TestParallelRenders : public QObject {
    Q_OBJECT
private slots:
    void twoProcessesKeepApart();
};

void TestParallelRenders::twoProcessesKeepApart()
{
    if (program("ffmpeg").isEmpty() || program("ffprobe").isEmpty())
        QFAIL("ffmpeg and ffprobe are needed (scripts/setup.sh installs them)");
    QTemporaryDir root;
    const QString sharedTemp = root.filePath("tmp");
    QDir().mkpath(sharedTemp);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", sharedTemp);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Qt puts its runtime folder under the temporary folder when none is set; that one is not ours.
    const QString runtime = root.filePath("runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime);

    const Job jobs[] = { { "480x270", "PNG", "25", "10:00:00:00", 300 },
        { "640x360", "H264", "29.97d", "01:00:00;00", 300 } };
    std::unique_ptr<QProcess> runs[2];
    for (int i = 0; i < 2; ++i) {
        const Job& job = jobs[i];
        const QString duration
            = QString::fromStdString(Timecode(job.rate.toStdString(), int64_t { job.frames }).text());
        runs[i] = std::make_unique<QProcess>();
        runs[i]->setProcessEnvironment(environment);
        runs[i]->setProcessChannelMode(QProcess::MergedChannels);
        runs[i]->start(PW_RENDER_CLI,
            { "--set", "LTCout=false", "--set", "addLTCtoVITC=false", "--set", "VITCout=true", "--set",
                "FFmpeg=" + program("ffmpeg"), "--set", "codec=" + job.codec, "--set",
                "Hsize=" + job.size.section('x', 0, 0), "--set", "Vsize=" + job.size.section('x', 1, 1),
                "--clip", QString("%1,%2,%3,1234ABCD,movie").arg(job.rate, job.in, duration), "--out",
                root.filePath(QString("out%1").arg(i)) });
    }
    // While both run, nothing of theirs appears in the temporary folder they share.
    while (runs[0]->state() != QProcess::NotRunning || runs[1]->state() != QProcess::NotRunning) {
        QCOMPARE(QDir(sharedTemp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QTest::qWait(20);
    }

    for (int i = 0; i < 2; ++i) {
        const Job& job = jobs[i];
        QVERIFY2(runs[i]->exitStatus() == QProcess::NormalExit && runs[i]->exitCode() == 0,
            runs[i]->readAll().constData());
        const QString movie = root.filePath(QString("out%1/movie.mov").arg(i));
        const QJsonObject video = stream(probe(movie), "video");
        QCOMPARE(QString("%1x%2").arg(video["width"].toInt()).arg(video["height"].toInt()), job.size);
        QCOMPARE(video["nb_read_frames"].toString().toInt(), job.frames);
        QCOMPARE(readVitc(movie), expectedTimecodes(job.rate, job.in, job.frames));
        QCOMPARE(
            QDir(root.filePath(QString("out%1").arg(i))).entryList(QDir::Files), QStringList { "movie.mov" });
    }
}

QTEST_GUILESS_MAIN(TestParallelRenders)
#include "tst_parallel_renders.moc"
