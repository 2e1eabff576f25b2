# Writes OUT, a man page of NAME whose body is TOOL's --help, as roff.
execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${TOOL} --help failed (${rc})")
endif()
# roff reads a backslash as an escape and a leading dot or quote as a request.
string(REPLACE "\\" "\\e" help "${help}")
# A plain "-" may come out as a typographic hyphen; options must stay copyable.
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "\n${help}")
string(SUBSTRING "${help}" 1 -1 help)
if(NOT help MATCHES "\n$")
    string(APPEND help "\n")
endif()
string(TOUPPER "${NAME}" title)
string(REPLACE "-" "\\-" name_roff "${NAME}")
file(WRITE ${OUT}
    ".TH ${title} 1 \"\" \"Korva ${VERSION}\" \"Comandos do usuário\"\n"
    ".SH NOME\n${name_roff} \\- ${SUMMARY}\n"
    ".SH USO\n.nf\n${help}.fi\n")
