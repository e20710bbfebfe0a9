# Kept inputs that still break their reader: registered, but left out of the replay until
# the reader is mended. Each entry is <target>/<file> under regressions/; take an entry out
# when its reader takes the input without fault.
set(WICK_PENDING_REGRESSIONS
)
