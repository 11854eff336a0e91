/*
 * Reads an application's connection strings and login-prompt flag. They come either from an XML
 * data file in the executable's folder or from a registry key named after the application, and
 * FRegDoFileRead chooses between them. PermitStart drives the load and expects FApplicationName
 * and FVersion to be set first. A missing application entry beeps, shows an error and requests
 * termination. The build-info string is formatted from the compiled-in version once, at
 * construction.
 */
#include "QVXMLReg.h"

#include "AppDataRow.h"

#include "platform/data/clientdataset.h"
#include "platform/data/hostpath.h"
#include "platform/data/registrystore.h"
#include "platform/data/uihooks.h"

namespace {

// A beep, an error box with OK, then the quit request.
void reportAndEnd(const QString &message)
{
    plat::uiHooks().beep();
    plat::uiHooks().messageDlg(message, plat::MsgType::Error, plat::MsgButtons::okOnly(), 0);
    plat::uiHooks().requestTermination();
}

} // namespace

TQVXMLRegister::TQVXMLRegister(QObject *AOwner)
    : QObject(AOwner)
{
    FLoginPrompt = true;
    FRegDoFileRead = true;
    // Only the file name is stored; LoadFromXML joins it to the executable folder.
    FRegFileName = QStringLiteral("KVARegData.xml");
    FBuildInfoString = FormatBuildInfo();
}

TQVXMLRegister::~TQVXMLRegister() = default;

void TQVXMLRegister::GetVersionNumbers(quint16 &AMajor, quint16 &AMinor, quint16 &ARelease, quint16 &ABuild) const
{
    // The executable's file version is the project version compiled in.
    AMajor = VELLORA_VERSION_MAJOR;
    AMinor = VELLORA_VERSION_MINOR;
    ARelease = VELLORA_VERSION_PATCH;
    ABuild = VELLORA_VERSION_TWEAK;
}

QString TQVXMLRegister::FormatBuildInfo() const
{
    quint16 major = 0, minor = 0, release = 0, build = 0;
    GetVersionNumbers(major, minor, release, build);
    // With version 3.1.4 and build 27 this gives "3.1.4  (Build 27)", with two spaces before the
    // bracket.
    return QString::asprintf("%d.%d.%d  (Build %d)", int(major), int(minor), int(release), int(build));
}

void TQVXMLRegister::PermitStart()
{
    if (FApplicationName.isEmpty() || FVersion.isEmpty())
        plat::uiHooks().requestTermination();
    if (FRegDoFileRead)
        LoadFromXML();
    else
        LoadFromRegistry();
}

void TQVXMLRegister::LoadFromXML()
{
    const QString path = plat::HostPath::fromProgramPath(plat::HostPath::executableFolder() + FRegFileName);

    // The client data set goes with this call, whichever way it ends.
    struct Release
    {
        plat::ClientDataSet *&set;
        ~Release()
        {
            delete set;
            set = nullptr;
        }
    };
    FRegisterDB = new plat::ClientDataSet(this);
    // Release holds a reference to the member, so at scope end the set is deleted and FRegisterDB
    // is left null. This happens even when open or locate throws.
    Release release{FRegisterDB};
    FRegisterDB->setObjectName(QStringLiteral("FRegisterDB"));
    FRegisterDB->setFileName(path);
    FRegisterDB->open();

    plat::LocateOptions wholeValueAnyCase;
    wholeValueAnyCase.caseInsensitive = true;
    // Matches the whole application field value, ignoring case.
    if (FRegisterDB->locate(AppDataRow::ApplicationField.name, FApplicationName, wholeValueAnyCase)) {
        FConnectionStr = FRegisterDB->fieldByName(AppDataRow::ConnectionField.name).asString();
        FLocalConnectionStr = FRegisterDB->fieldByName(AppDataRow::LocalConnectionField.name).asString();
        // Within a load the flag is only cleared, never set true, so once cleared it stays false.
        if (FRegisterDB->fieldByName(AppDataRow::PassField.name).asString() == AppDataRow::NoLoginPrompt)
            FLoginPrompt = false;
    } else {
        reportAndEnd(QStringLiteral("Application Name Not Found in File"));
    }
}

QString TQVXMLRegister::RegistryKey() const
{
    return QStringLiteral("Software\\Kelvara\\") + FApplicationName;
}

void TQVXMLRegister::LoadFromRegistry()
{
    plat::RegistryStore registry;
    if (registry.openKeyReadOnly(RegistryKey())) {
        FConnectionStr = registry.readString(QStringLiteral("Connection"));
        FLocalConnectionStr = registry.readString(QStringLiteral("LocalConnection"));
        if (registry.readString(QStringLiteral("PassPrompt")) == AppDataRow::NoLoginPrompt)
            FLoginPrompt = false;
    } else {
        reportAndEnd(QStringLiteral("Application Name Incorrect"));
    }
    registry.closeKey();
}

QString TQVXMLRegister::ReadConnectionStr()
{
    plat::RegistryStore registry;
    // If the key cannot be opened, the strings keep their old values and the previously held
    // connection string is returned without an error. FLoginPrompt is not re-read here.
    if (registry.openKeyReadOnly(RegistryKey())) {
        FConnectionStr = registry.readString(QStringLiteral("Connection"));
        FLocalConnectionStr = registry.readString(QStringLiteral("LocalConnection"));
    }
    registry.closeKey();
    return FConnectionStr;
}
