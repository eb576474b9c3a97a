// script_lines
