# Runs lexipulse-layout (LAYOUT) on small tables in WORK: a well-formed table of each kind is laid
# out, and a malformed line fails the tool with the file and the line named, as it fails the
# build. Each case is KIND, the expected line number, then the table's lines.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(lay_out kind text)
  file(WRITE "${WORK}/in.txt" "${text}")
  file(REMOVE "${WORK}/out.table")
  execute_process(COMMAND "${LAYOUT}" ${kind} "${WORK}/in.txt" "${WORK}/out.table"
    RESULT_VARIABLE result ERROR_VARIABLE error)
  set(result "${result}" PARENT_SCOPE)
  set(error "${error}" PARENT_SCOPE)
endfunction()

set(good_notation "cafe=cafÉ\nday=day\n")
set(good_parts_of_speech "# comment\nrecord\tN,V\nzoo\tN\n")
set(good_heteronyms "# comment\nrecord\trÉcord\trecÓrd\t-\tnoun\tcontext\n")
foreach(kind notation parts-of-speech heteronyms)
  string(REPLACE "-" "_" name "${kind}")
  lay_out(${kind} "${good_${name}}")
  if(NOT result EQUAL 0 OR NOT EXISTS "${WORK}/out.table")
    message(FATAL_ERROR "${kind}: a well-formed table was refused: ${error}")
  endif()
endforeach()

set(cases
  "notation|2|cafe=cafÉ\nday\n"
  "notation|3|cafe=cafÉ\n\nday=dax\n"
  "parts-of-speech|3|# comment\nrecord\tN,V\nzoo N\n"
  "parts-of-speech|2|zoo\tN\nrecord\tN\n"
  "heteronyms|2|# comment\nrecord\trÉcord\trecÓrd\t-\tnoun\n"
  "heteronyms|3|# comment\n\nRecord\trÉcord\trecÓrd\t-\tnoun\tcontext\n")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 kind)
  list(GET fields 1 line)
  list(GET fields 2 text)
  lay_out(${kind} "${text}")
  if(result EQUAL 0)
    message(FATAL_ERROR "${kind}: line ${line} is malformed, but the table was laid out")
  endif()
  if(NOT error MATCHES "^lexipulse-layout: [^\n]*in\\.txt: [^\n]*line ${line}[: ]")
    message(FATAL_ERROR "${kind}: the message does not name in.txt and line ${line}: ${error}")
  endif()
  if(EXISTS "${WORK}/out.table")
    message(FATAL_ERROR "${kind}: a refused table was written")
  endif()
endforeach()
