# Kept inputs that still break their reader: registered, but left out of the replay until
# the reader is mended. Each entry is <target>/<file> under regressions/; take an entry out
# when its reader takes the input without fault.
set(WICK_PENDING_REGRESSIONS
  # Round and Trunc of a value beyond the 64-bit integers.
  chart_config/chart_lat_1e70.cfg
  config/empty_file
  fix_log/fixlog_count_2e38.log
  serial/gga_lat_1e30
  serial/gga_lat_exponent_e38
  templates/bearing_to_waypoint_4e31
  templates/fix_position_1e32
  # Degrees of four digits read from a waypoint line and written back wider than its layout.
  route/degrees_of_four_digits
  waypoint_db/degrees_of_four_digits
  # Minutes of 60 or more converted into a waypoint line wider than its layout, and degrees
  # beyond 180 converted into a line that a reader refusing such positions cannot read.
  trackmill/longitude_minutes_123
  trackmill/longitude_degrees_246
  # A line appended to a log whose last line has no line end is glued onto that line.
  text_log/template_line_without_line_end
)
