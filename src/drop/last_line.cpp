// last_line
