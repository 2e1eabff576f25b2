#pragma once
// Statements of the data module and the shared helpers, kept in one place.

#include <QString>
#include <QStringList>

namespace host {

// The host's session rows ("*BDE*" names) in their order, and their deletion
// once read.
inline QStringList sessionParamsSql() {
    return {"select * from korva.korva_session where name like '*BDE*%' order by n_value"};
}

inline QStringList sessionParamsDeleteSql() {
    return {"delete korva.korva_session where name like '*BDE*%'"};
}

// The module's role, opened with the deployment's password. The password goes
// into the statement as a quoted identifier, so no character of it can change
// the statement.
inline QStringList setRoleSql(const QString& password) {
    QString quoted = password;
    quoted.replace('"', QStringLiteral("\"\""));
    return {"SET ROLE KORVA_USER IDENTIFIED BY \"" + quoted + '"'};
}

// The session's conventions (dates, numbers) as the suite sets them.
inline QStringList nlsSql() {
    return {"BEGIN KORVA.SET_NLS_PARAMETERS; END;"};
}

// Makes the company :empresa (number) current in the database session.
inline QStringList setCompanySql() {
    return {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"};
}

// NOME: the corporate name of the company :empresa (number).
inline QStringList companyNameSql() {
    return {"select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"};
}

// LOGOTIPO: the logo of the session's current company.
inline QStringList companyLogoSql() {
    return {"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA",
            " WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"};
}

// EMPRESA: the company current in the session.
inline QStringList currentCompanySql() {
    return {"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"};
}

// SEQUENCIAL: the next value of the sequence `name`, which the caller has
// checked to be a plain (optionally schema-qualified) sequence name: it is
// pasted into the statement.
inline QStringList nextValueSql(const QString& name) {
    return {"SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL"};
}

// Data: the server's current date and time.
inline QStringList serverClockSql() {
    return {"SELECT SYSDATE \"Data\" FROM DUAL"};
}

}  // namespace host
