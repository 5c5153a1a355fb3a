#include "TestFixtures.h"

#include "core/ErrPtnr.h"
#include "core/mHelper.h"

#include <QFile>

namespace {
ScriptedDialogService *g_dialogs = nullptr;
}

bool ciRun()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return ci == "true" || ci == "1" || ci == "yes";
}

ScriptedDialogService &dialogs()
{
    if (!g_dialogs) {
        auto s = std::make_unique<ScriptedDialogService>();
        g_dialogs = s.get();
        DialogService::install(std::move(s));
    }
    return *g_dialogs;
}

void SedimoTest::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    qputenv("SEDIMO_DATA_DIR", m_dir->path().toLocal8Bit());
    mHelper::setDataFolder(m_dir->path());

    auto s = std::make_unique<ScriptedDialogService>();
    s->setUnexpectedCallback([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
    g_dialogs = s.get();
    DialogService::install(std::move(s));

    ErrPtnr::resetForTests();
    m_endCalls = 0;
    ErrPtnr::setEndHook([this] { ++m_endCalls; });
}

void SedimoTest::TearDown()
{
    if (m_expectScriptUsed) {
        EXPECT_TRUE(dialogs().remaining().isEmpty())
            << "unused script lines: "
            << dialogs().remaining().join(QLatin1String(" | ")).toStdString();
    }
    g_dialogs = nullptr;
    DialogService::install(nullptr);
    ErrPtnr::setEndHook({});
    m_dir.reset();
}

QByteArray SedimoTest::readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void SedimoTest::writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
