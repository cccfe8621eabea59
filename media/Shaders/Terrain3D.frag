// The 3D view's terrain: the colour of the gradient (layer 0) over uMinH to uMaxH, lit by a turning
// light and the view, water at sea level, a detail grid (layer 1) through every cell, and a band from
// red (30 m or less below the aircraft, uAltitude) to yellow (183 m below) blended into the colour.
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D uTextureUnit0;
uniform sampler2D uTextureUnit1;
uniform float uMinH;
uniform float uMaxH;
uniform float uAltitude;
uniform vec3 lightDir;
varying vec2 vTextureCoord0;
varying vec3 vNormal;
varying vec3 vToCamera;
varying float vElevation;

const float AMBIENT = 0.325;
const float LIGHT = 1.75;
const vec3 LIGHT_COLOUR = vec3(247.0, 246.0, 166.0) / 255.0;

// 1 except for a thin line in the middle of the cell.
float gridLine(float x)
{
	float t = min(2.0 * x, 2.0 - 2.0 * x);
	return 1.0 - pow(t, 32.0);
}

void main()
{
	vec3 normal = normalize(vNormal);
	float progress = clamp((vElevation - uMinH) / (uMaxH - uMinH), 0.0, 1.0);
	vec4 colour = texture2D(uTextureUnit0, vec2(progress, 0.5));
	float dotL = max(dot(-lightDir, normal), 0.0);
	float dotV = max(dot(vToCamera, normal), 0.0);
	float brightness = AMBIENT + (1.0 - AMBIENT) * LIGHT * 0.5 * (dotV + dotL);
	if (abs(vElevation) < 0.5)
		colour = vec4(0.0, 0.19608, 0.42353, 1.0);
	float delta = uAltitude - vElevation;
	if (delta < 183.0) {
		float k = max(delta - 30.0, 0.0) / 153.0;
		vec4 warning = (1.0 - k) * vec4(1.0, 0.0, 0.0, 1.0) + k * vec4(1.0, 1.0, 0.0, 1.0);
		float k2 = clamp((delta - 133.0) / 50.0, 0.2, 1.0);
		colour = k2 * colour + (1.0 - k2) * warning;
	}
	vec2 cell = fract(100.0 * vTextureCoord0);
	vec4 texel = 0.775 + 0.225 * texture2D(uTextureUnit1, 4.0 * cell);
	float grid = 0.775 + 0.225 * gridLine(cell.x) * gridLine(cell.y);
	vec3 reflected = normalize(reflect(lightDir, normal));
	float specular = 0.1 * pow(max(dot(reflected, vToCamera), 0.0), 2.0);
	vec3 rgb = grid * brightness * colour.rgb * texel.rgb + specular * LIGHT_COLOUR;
	gl_FragColor = vec4(smoothstep(0.0, 1.0, rgb), 1.0);
}
