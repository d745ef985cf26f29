#include "StaffSession.h"

#include "core/ServerRole.h"
#include "core/SheetStore.h"

std::unique_ptr<StaffSession> StaffSession::open(const DatabaseSetting &setting, DatabaseError *error)
{
    auto session = std::make_unique<StaffSession>();
    session->database = AttendanceDatabase::open(setting, error);
    if (!session->database)
        return nullptr;
    session->store = std::make_unique<StaffStore>(*session->database);
    if (!session->store->open(error))
        return nullptr;
    return session;
}

StaffAuthor StaffSession::author() const
{
    return StaffAuthor{OperatingSystemUser(), ServerRole(*database), QStringLiteral("window"), WallClockNow()};
}
